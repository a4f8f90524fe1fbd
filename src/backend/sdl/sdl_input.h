#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/pad_style.h"

namespace backend {

// Keyboard and gamepads onto the names Input reads (engine/core/key_names.h):
// a key by its scancode (its place on the keyboard, so the default punch
// keys sit together on any layout), a pad button or trigger by its own name
// ("PadA", "PadLT"), the left stick as four directions ("PadStickUp"). Which
// of them drive the fight and the menus is the game's bindings' business.
//
// Pad buttons are read by their place on every pad (Nintendo's too), and
// the pad last plugged in or pressed says whose marks the prompts show.
class SdlInput {
public:
    ~SdlInput();

    // Reports each key or button going down or up.
    using KeySink = std::function<void(std::string_view key, bool down)>;
    // What the game hears of the pads themselves.
    struct PadSinks {
        std::function<void(std::string_view name)> lost;  // a pad pulled out
        std::function<void(engine::PadStyle style)> style;
    };
    explicit SdlInput(KeySink sink, PadSinks pads = {});

    // Returns true when the event was keyboard or gamepad input.
    bool handle(const SDL_Event& event);
    // Once a frame, after its events: a stick held in one direction presses
    // it again, like a held key's repeat (seconds: the frame's unscaled time).
    void update(double seconds);
    // Rumbles every open pad that can (motor strengths 0..1).
    void rumble(float low, float high, double seconds);

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        std::string name;
        engine::PadStyle style = engine::PadStyle::Xbox;
        bool leftTrigger = false, rightTrigger = false;
        int stick[2] = {0, 0};          // x, y: -1, 0 or 1
        double nextRepeat[2] = {0, 0};  // seconds until a held direction repeats
    };

    void openController(int deviceIndex);
    void closeController(SDL_JoystickID id);
    void setPad(std::string_view name, bool down);
    void trigger(bool& latch, int axisValue, int button);
    void stick(Pad& pad, int axis, int value);
    void useStyle(engine::PadStyle style);

    KeySink sink_;
    PadSinks pads_;
    std::map<SDL_JoystickID, Pad> open_;
    std::map<std::string, int, std::less<>> padHolds_;  // button -> pads holding it
    engine::PadStyle style_ = engine::PadStyle::Xbox;
    bool styleSaid_ = false;
};

}  // namespace backend
