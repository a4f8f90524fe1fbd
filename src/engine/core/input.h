#pragma once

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
    bool keyDown(std::string_view key) const { return wentDown(keys_, key); }
    bool key(std::string_view key) const { return held(keys_, key); }
    bool buttonDown(std::string_view name) const { return wentDown(buttons_, name); }
    bool button(std::string_view name) const { return held(buttons_, name); }

    void pressKey(std::string_view key) { press(keys_, key); }
    void releaseKey(std::string_view key) { release(keys_, key); }
    void pressButton(std::string_view name) { press(buttons_, name); }
    void releaseButton(std::string_view name) { release(buttons_, name); }
    void releaseAll();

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
    static void press(Map& m, std::string_view name);
    static void release(Map& m, std::string_view name);

    Map keys_;
    Map buttons_;
};

}  // namespace engine
