#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// Keyboard keys by name ("Z", "Space", "Escape", "F12") and named on-screen
// virtual buttons ("HPLeft", "SpaceBar"). Backends and scripted input press
// and release them between frames; "went down" lasts for one frame, so a
// press and release within one frame still counts as went down.
class Input {
public:
    bool keyDown(std::string_view key) const { return !blocked_ && wentDown(keys_, key); }
    bool key(std::string_view key) const { return !blocked_ && held(keys_, key); }
    bool buttonDown(std::string_view name) const { return !blocked_ && wentDown(buttons_, name); }
    bool button(std::string_view name) const { return !blocked_ && held(buttons_, name); }

    // While blocked (a full-screen ad covers the game) every read above is
    // false; presses are still tracked, and the one reading the screen uses
    // rawKeyDown.
    void setBlocked(bool blocked) { blocked_ = blocked; }
    bool blocked() const { return blocked_; }
    bool rawKeyDown(std::string_view key) const { return wentDown(keys_, key); }

    void pressKey(std::string_view key) {
        if (press(keys_, key)) notify(false, key, true);
    }
    void releaseKey(std::string_view key) {
        if (release(keys_, key)) notify(false, key, false);
    }
    void pressButton(std::string_view name) {
        if (press(buttons_, name)) notify(true, name, true);
    }
    void releaseButton(std::string_view name) {
        if (release(buttons_, name)) notify(true, name, false);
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
    void notify(bool button, std::string_view name, bool down) {
        if (observer_) observer_(button, name, down);
    }

    Observer observer_;
    bool blocked_ = false;
    Map keys_;
    Map buttons_;
};

}  // namespace engine
