#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/input_action.h"
#include "engine/core/input_bindings.h"

namespace engine {

// Keyboard keys and pad buttons by name ("Z", "Space", "PadA"; key_names.h)
// and named on-screen virtual buttons ("HPLeft", "SpaceBar"). Backends and
// scripted input press and release them between frames; "went down" lasts
// for one frame, so a press and release within one frame still counts as
// went down. Game code reads actions (input_action.h): whichever keys and
// pad buttons the bindings give them.
class Input {
public:
    // One of the action's keys or pad buttons went down this frame / is held.
    bool actionDown(const InputAction& action) const { return !blocked_ && boundDown(action, 3); }
    bool action(const InputAction& action) const { return !blocked_ && boundHeld(action); }
    // Only its keys, or only its pad buttons (which device the player uses).
    bool actionDown(const InputAction& action, InputDevice device) const {
        return !blocked_ && boundDown(action, device == InputDevice::Keyboard ? 1 : 2);
    }
    InputBindings& bindings() { return bindings_; }
    const InputBindings& bindings() const { return bindings_; }

    bool keyDown(std::string_view key) const {
        return !blocked_ && keyWentDown_ && wentDown(keys_, key);
    }
    bool key(std::string_view key) const { return !blocked_ && keysHeld_ > 0 && held(keys_, key); }
    bool buttonDown(std::string_view name) const {
        return !blocked_ && buttonWentDown_ && wentDown(buttons_, name);
    }
    bool button(std::string_view name) const {
        return !blocked_ && buttonsHeld_ > 0 && held(buttons_, name);
    }
    // Some on-screen button went down this frame (the player is on touch).
    bool anyButtonDown() const { return !blocked_ && buttonWentDown_; }

    // While blocked (a full-screen ad covers the game) every read above is
    // false; presses are still tracked, and the one reading the screen uses
    // rawKeyDown.
    void setBlocked(bool blocked) { blocked_ = blocked; }
    bool blocked() const { return blocked_; }
    bool rawKeyDown(std::string_view key) const { return keyWentDown_ && wentDown(keys_, key); }
    bool rawActionDown(const InputAction& action) const { return boundDown(action, 3); }
    // The code of a key (or pad button) that went down this frame, the
    // lowest when several did; kNoCode when none. Blocked or not: a
    // press-to-bind dialog reads it.
    int codeDown(InputDevice device) const;

    void pressKey(std::string_view key) {
        if (!press(keys_, key)) return;
        ++keysHeld_;
        keyWentDown_ = true;
        notify(false, key, true);
    }
    void releaseKey(std::string_view key) {
        if (!release(keys_, key)) return;
        --keysHeld_;
        notify(false, key, false);
    }
    void pressButton(std::string_view name) {
        if (!press(buttons_, name)) return;
        ++buttonsHeld_;
        buttonWentDown_ = true;
        notify(true, name, true);
    }
    void releaseButton(std::string_view name) {
        if (!release(buttons_, name)) return;
        --buttonsHeld_;
        notify(true, name, false);
    }
    void releaseAll();

    // Sees every press and release as it is made (recording a fight):
    // (isButton, name, down).
    using Observer = std::function<void(bool button, std::string_view name, bool down)>;
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    // Called by the world at the start of each frame, before input arrives.
    void beginFrame();

private:
    struct State {
        bool held = false;
        bool down = false;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using Map = std::unordered_map<std::string, State, Hash, std::equal_to<>>;

    static bool wentDown(const Map& m, std::string_view name);
    static bool held(const Map& m, std::string_view name);
    static bool press(Map& m, std::string_view name);
    static bool release(Map& m, std::string_view name);
    // devices: 1 keyboard, 2 pad, 3 both.
    bool boundDown(const InputAction& action, int devices) const;
    bool boundHeld(const InputAction& action) const;
    void notify(bool button, std::string_view name, bool down) {
        if (observer_) observer_(button, name, down);
    }

    Observer observer_;
    InputBindings bindings_;
    bool blocked_ = false;
    // Whether any key went down this frame and how many are held: most
    // frames have none, and reading an action then costs no lookups.
    bool keyWentDown_ = false;
    int keysHeld_ = 0;
    bool buttonWentDown_ = false;  // likewise for virtual buttons
    int buttonsHeld_ = 0;
    Map keys_;
    Map buttons_;
};

}  // namespace engine
