#include "engine/core/input.h"

namespace engine {

bool Input::wentDown(const Map& m, std::string_view name) {
    auto it = m.find(name);
    return it != m.end() && it->second.down;
}

bool Input::held(const Map& m, std::string_view name) {
    auto it = m.find(name);
    return it != m.end() && it->second.held;
}

// Both return whether the state changed.
bool Input::press(Map& m, std::string_view name) {
    auto it = m.find(name);
    if (it == m.end()) it = m.emplace(std::string(name), State{}).first;
    if (it->second.held) return false;
    it->second.down = true;
    it->second.held = true;
    return true;
}

bool Input::release(Map& m, std::string_view name) {
    auto it = m.find(name);
    if (it == m.end() || !it->second.held) return false;
    it->second.held = false;
    return true;
}

void Input::releaseAll() {
    for (auto& [name, s] : keys_)
        if (s.held) {
            s.held = false;
            notify(false, name, false);
        }
    for (auto& [name, s] : buttons_)
        if (s.held) {
            s.held = false;
            notify(true, name, false);
        }
}

void Input::beginFrame() {
    for (auto& [name, s] : keys_) s.down = false;
    for (auto& [name, s] : buttons_) s.down = false;
}

}  // namespace engine
