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

void Input::press(Map& m, std::string_view name) {
    auto it = m.find(name);
    if (it == m.end()) it = m.emplace(std::string(name), State{}).first;
    if (!it->second.held) it->second.down = true;
    it->second.held = true;
}

void Input::release(Map& m, std::string_view name) {
    auto it = m.find(name);
    if (it != m.end()) it->second.held = false;
}

void Input::releaseAll() {
    for (auto& [name, s] : keys_) s.held = false;
    for (auto& [name, s] : buttons_) s.held = false;
}

void Input::beginFrame() {
    for (auto& [name, s] : keys_) s.down = false;
    for (auto& [name, s] : buttons_) s.down = false;
}

}  // namespace engine
