// The window's keyboard and gamepad events onto the names the bindings
// read: keys by their place (scancode), pad buttons and triggers by their
// own names, so a rebound control is read whatever device sent it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/sdl/sdl_input.h"

namespace sdlinputtest {

struct Seen {
    std::vector<std::string> events;
    backend::SdlInput input{[this](std::string_view name, bool down) {
        events.push_back(std::string(down ? "+" : "-") + std::string(name));
    }};
};

SDL_Event key(Uint32 type, SDL_Scancode code, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event pad(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
}

SDL_Event axis(Uint8 which, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = which;
    e.caxis.value = value;
    return e;
}

TEST(SdlInput, KeysArriveByTheirPlaceAndPadButtonsByTheirOwnNames) {
    Seen s;
    // The key where QWERTY has Z, whatever letter the layout prints on it.
    s.input.handle(key(SDL_KEYDOWN, SDL_SCANCODE_Z, SDLK_w));
    s.input.handle(key(SDL_KEYDOWN, SDL_SCANCODE_Z, SDLK_w, 1));  // a repeat: no new press
    s.input.handle(key(SDL_KEYUP, SDL_SCANCODE_Z, SDLK_w));
    s.input.handle(key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER));
    s.input.handle(pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X));
    s.input.handle(pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_X));
    s.input.handle(pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP));
    s.input.handle(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
    s.input.handle(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 31000));  // still down: no new press
    s.input.handle(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0));
    s.input.handle(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000));
    EXPECT_EQ(s.events, (std::vector<std::string>{"+Z", "-Z", "+Keypad Enter", "+PadX", "-PadX",
                                                  "+PadUp", "+PadRT", "-PadRT", "+PadLT"}));
}

}  // namespace sdlinputtest
