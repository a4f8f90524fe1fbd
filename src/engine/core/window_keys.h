#pragma once

#include <span>
#include <string_view>

namespace engine {

// The window's own keys: F11 fullscreen, F12 screenshot, F3 frame times. A
// key bound to a game control is the game's, so a window key does its own
// work only while no control has it; the controls list says which one a
// binding takes.
//
//   if (const WindowKey* k = windowKey(scancode); k && !bindings.holder(Keyboard, scancode))
//       ... k->command
enum class WindowCommand { Fullscreen, Screenshot, FrameTimes };

struct WindowKey {
    std::string_view key;   // its name (key_names.h)
    std::string_view does;  // what the controls list calls it: "fullscreen"
    WindowCommand command;
};

std::span<const WindowKey> windowKeys();
// The window key on that scancode, or null.
const WindowKey* windowKey(int scancode);

}  // namespace engine
