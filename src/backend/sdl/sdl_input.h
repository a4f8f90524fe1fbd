#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace backend {

// Keyboard and gamepads onto the names Input reads (engine/core/key_names.h):
// a key by its scancode (its place on the keyboard, so the default punch
// keys sit together on any layout), a pad button or trigger by its own name
// ("PadA", "PadLT"). Which of them drive the fight and the menus is the
// game's bindings' business.
class SdlInput {
public:
    ~SdlInput();

    // Reports each key or button going down or up.
    using KeySink = std::function<void(std::string_view key, bool down)>;
    explicit SdlInput(KeySink sink);

    // Returns true when the event was keyboard or gamepad input.
    bool handle(const SDL_Event& event);
    // Rumbles every open pad that can (motor strengths 0..1).
    void rumble(float low, float high, double seconds);

private:
    void openController(int deviceIndex);
    void setPad(std::string_view name, bool down);

    KeySink sink_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<std::string, int, std::less<>> padHolds_;  // button -> pads holding it
    bool leftTrigger_ = false, rightTrigger_ = false;
};

}  // namespace backend
