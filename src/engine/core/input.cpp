/*
 * Tracks keys and virtual buttons by name, with one entry per name holding two flags. A press sets
 * both, a release clears only `held`, and beginFrame clears `down`, so a tap inside one frame is
 * still seen. Pad buttons share the key map and its counters with the keyboard, and actions are
 * answered by looking up the names of their bound codes there.
 */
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
    // A repeated press changes nothing, so the caller's count stays right: "Z" pressed twice and
    // released once goes 0, 1, 1, 0.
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

namespace {

// `devices` is a bit mask: 3 passes both checks, keyboard first.
template <class Test>
bool anyBound(const InputBindings& bindings, const InputAction& action, int devices, Test test) {
    if (devices & 1)
        for (int code : bindings.codes(action, InputDevice::Keyboard))
            if (code != kNoCode && test(keyName(code))) return true;
    if (devices & 2)
        for (int code : bindings.codes(action, InputDevice::Pad))
            if (code != kNoCode && test(padButtonName(code))) return true;
    return false;
}

}  // namespace

bool Input::boundDown(const InputAction& action, int devices) const {
    if (!keyWentDown_) return false;
    return anyBound(bindings_, action, devices,
                    [&](std::string_view name) { return wentDown(keys_, name); });
}

bool Input::boundHeld(const InputAction& action) const {
    if (keysHeld_ == 0) return false;
    return anyBound(bindings_, action, 3, [&](std::string_view name) { return held(keys_, name); });
}

int Input::codeDown(InputDevice device) const {
    int lowest = kNoCode;
    for (const auto& [name, s] : keys_) {
        if (!s.down) continue;
        const int code = device == InputDevice::Keyboard ? keyScancode(name) : padButton(name);
        // Map order is unspecified, so taking the lowest code keeps the answer stable.
        if (code != kNoCode && (lowest == kNoCode || code < lowest)) lowest = code;
    }
    return lowest;
}

// Leaves `down` set, so a key pressed this frame still reads as went down. The observer runs
// inside the loops and must not press new names, since an insertion may rehash the map.
void Input::releaseAll() {
    keysHeld_ = 0;
    for (auto& [name, s] : keys_)
        if (s.held) {
            s.held = false;
            notify(false, name, false);
        }
    buttonsHeld_ = 0;
    for (auto& [name, s] : buttons_)
        if (s.held) {
            s.held = false;
            notify(true, name, false);
        }
}

void Input::beginFrame() {
    if (keyWentDown_)
        for (auto& [name, s] : keys_) s.down = false;
    keyWentDown_ = false;
    if (buttonWentDown_)
        for (auto& [name, s] : buttons_) s.down = false;
    buttonWentDown_ = false;
}

}  // namespace engine
