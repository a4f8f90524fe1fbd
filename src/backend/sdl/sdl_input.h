#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace backend {

// Keyboard and gamepads onto the game's key names. Gamepads drive the same
// controls as the keyboard: face buttons are the four punches (west Z, south
// X, east N, north M), either shoulder holds the block (Space), the right
// trigger starts rage (S), the left trigger is F, Start pauses (Escape).
class SdlInput {
public:
    ~SdlInput();

    // Reports each key going down or up.
    using KeySink = std::function<void(std::string_view key, bool down)>;
    explicit SdlInput(KeySink sink);

    // Returns true when the event was keyboard or gamepad input.
    bool handle(const SDL_Event& event);
    // The game's name for a key ("Z", "Space", "Escape", "F12").
    static std::string keyName(SDL_Keycode key);
    // Rumbles every open pad that can (motor strengths 0..1).
    void rumble(float low, float high, double seconds);

private:
    void openController(int deviceIndex);
    void setPad(const char* key, bool down);

    KeySink sink_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<std::string, int> padHolds_;  // key -> pads holding it
    bool leftTrigger_ = false, rightTrigger_ = false;
};

}  // namespace backend
