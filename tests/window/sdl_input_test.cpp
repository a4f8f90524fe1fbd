// The window's keyboard and gamepad events onto the names the bindings
// read: keys by their place (scancode), pad buttons, triggers and stick
// directions by their own names, so a rebound control is read whatever
// device sent it. Pads are SDL's virtual joysticks, sending real events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/sdl/sdl_input.h"
#include "engine/core/pad_style.h"

namespace sdlinputtest {

struct Seen {
    std::vector<std::string> events;
    std::vector<std::string> lost;
    std::vector<engine::PadStyle> styles;
    backend::SdlInput input{[this](std::string_view name, bool down) {
                                events.push_back(std::string(down ? "+" : "-") + std::string(name));
                            },
                            {[this](std::string_view pad) { lost.push_back(std::string(pad)); },
                             [this](engine::PadStyle style) { styles.push_back(style); }}};

    Seen() { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
    // Delivers what SDL has queued, as the window does each frame.
    void pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.handle(e);
    }
    std::vector<std::string> take() { return std::exchange(events, {}); }
};

// A pad of a maker's own (by its USB ids), plugged in until unplug().
struct VirtualPad {
    SDL_JoystickID id = -1;
    VirtualPad(Uint16 vendor, Uint16 product) {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.vendor_id = vendor;
        d.product_id = product;
        d.name = "Test pad";
        const int index = SDL_JoystickAttachVirtualEx(&d);
        id = SDL_JoystickGetDeviceInstanceID(index);
        joystick = SDL_JoystickOpen(index);
        // A virtual trigger rests half way unless told it is let go.
        axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, kLetGo);
        axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kLetGo);
    }
    static constexpr Sint16 kLetGo = -32768;
    ~VirtualPad() { unplug(); }
    void unplug() {
        if (!joystick) return;
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    void axis(SDL_GameControllerAxis a, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick, a, value);
    }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
    }
    SDL_Joystick* joystick = nullptr;
};

constexpr Uint16 kMicrosoft = 0x045E, kXboxOne = 0x02EA;
constexpr Uint16 kSony = 0x054C, kDualShock4 = 0x09CC;
constexpr Uint16 kNintendo = 0x057E, kSwitchPro = 0x2009;

SDL_Event key(Uint32 type, SDL_Scancode code, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

TEST(SdlInput, KeysArriveByTheirPlaceAndPadButtonsByTheirOwnNames) {
    Seen s;
    // The key where QWERTY has Z, whatever letter the layout prints on it.
    s.input.handle(key(SDL_KEYDOWN, SDL_SCANCODE_Z, SDLK_w));
    s.input.handle(key(SDL_KEYDOWN, SDL_SCANCODE_Z, SDLK_w, 1));  // a repeat: no new press
    s.input.handle(key(SDL_KEYUP, SDL_SCANCODE_Z, SDLK_w));
    s.input.handle(key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER));
    VirtualPad pad(kMicrosoft, kXboxOne);
    s.pump();
    pad.button(SDL_CONTROLLER_BUTTON_X, true);
    s.pump();
    pad.button(SDL_CONTROLLER_BUTTON_X, false);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    s.pump();
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    s.pump();
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 31000);  // still down: no new press
    s.pump();
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, VirtualPad::kLetGo);
    s.pump();
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000);
    s.pump();
    EXPECT_EQ(s.take(), (std::vector<std::string>{"+Z", "-Z", "+Keypad Enter", "+PadX", "-PadX",
                                                  "+PadUp", "+PadRT", "-PadRT", "+PadLT"}));
}

SDL_Event padEvent(Uint32 type, Sint32 which) {
    SDL_Event e{};
    e.type = type;
    e.cdevice.which = which;
    return e;
}

int deviceIndexOf(SDL_JoystickID id) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
    return -1;
}

// The triggers were one latch for all pads: a second pad's pull went
// unheard while the first held its trigger, and a pad that went with its
// trigger held (no let-go from SDL first) lost its first pull once back.
TEST(SdlInput, EachPadsTriggersAreItsOwnAndStartLetGoOnceBack) {
    Seen s;
    VirtualPad one(kMicrosoft, kXboxOne), two(kMicrosoft, kXboxOne);
    s.pump();
    one.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    s.pump();
    two.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    s.pump();
    one.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, VirtualPad::kLetGo);
    s.pump();
    EXPECT_EQ(s.take(), std::vector<std::string>{"+PadRT"}) << "the second pad still holds it";
    two.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, VirtualPad::kLetGo);
    s.pump();
    EXPECT_EQ(s.take(), std::vector<std::string>{"-PadRT"});

    one.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000);
    s.pump();
    s.input.handle(padEvent(SDL_CONTROLLERDEVICEREMOVED, one.id));
    EXPECT_EQ(s.take(), (std::vector<std::string>{"+PadLT", "-PadLT"}))
        << "pulled out: nothing stays held";
    ASSERT_EQ(s.lost.size(), 1u) << "the game hears which pad went";
    EXPECT_FALSE(s.lost[0].empty());
    s.input.handle(padEvent(SDL_CONTROLLERDEVICEADDED, deviceIndexOf(one.id)));
    SDL_Event pull{};
    pull.type = SDL_CONTROLLERAXISMOTION;
    pull.caxis.which = one.id;
    pull.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    pull.caxis.value = 30000;
    s.input.handle(pull);
    EXPECT_EQ(s.take(), std::vector<std::string>{"+PadLT"}) << "back: its first pull counts";
}

// The left stick moves like the d-pad: past a dead zone, once per push, and
// again and again while held like a held key, never on every small motion.
TEST(SdlInput, TheLeftStickPressesDirectionsWithADeadZoneAndARepeat) {
    Seen s;
    VirtualPad pad(kMicrosoft, kXboxOne);
    s.pump();
    const auto stickX = [&](Sint16 v) {
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, v);
        s.pump();
    };
    stickX(8000);  // a resting thumb
    stickX(-12000);
    EXPECT_EQ(s.take(), std::vector<std::string>{}) << "inside the dead zone";
    stickX(20000);
    for (Sint16 v : {15000, 21000, 12000, 25000}) stickX(v);  // wobbling, still pushed
    EXPECT_EQ(s.take(), std::vector<std::string>{"+PadStickRight"}) << "one press per push";

    // Held: the first repeat after 0.4 s, then one every 0.15 s, one a frame at most.
    const double frame = 1.0 / 60.0;
    int frames = 0;
    std::vector<int> repeatsAt;
    for (; frames < 60; ++frames) {
        s.input.update(frame);
        if (!s.take().empty()) repeatsAt.push_back(frames + 1);
    }
    EXPECT_EQ(repeatsAt, (std::vector<int>{24, 33, 42, 51, 60}));
    s.input.update(5.0);  // a long stall
    EXPECT_EQ(s.take(), (std::vector<std::string>{"-PadStickRight", "+PadStickRight"}));

    stickX(5000);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);  // up is negative to the window
    s.pump();
    stickX(-30000);
    EXPECT_EQ(s.take(),
              (std::vector<std::string>{"-PadStickRight", "+PadStickUp", "+PadStickLeft"}));
}

// Whose marks the prompts show: the pad last plugged in or pressed, and a
// remaining pad's once that one goes.
TEST(SdlInput, ThePadInUseSaysWhoseButtonMarksToShow) {
    using engine::PadStyle;
    Seen s;
    VirtualPad sony(kSony, kDualShock4);
    s.pump();
    {
        VirtualPad nintendo(kNintendo, kSwitchPro);
        s.pump();
        VirtualPad xbox(kMicrosoft, kXboxOne);
        s.pump();
        nintendo.button(SDL_CONTROLLER_BUTTON_A, true);
        s.pump();
        nintendo.button(SDL_CONTROLLER_BUTTON_A, false);
        nintendo.button(SDL_CONTROLLER_BUTTON_B, true);  // the same pad again: nothing new
        s.pump();
        nintendo.unplug();
        xbox.unplug();
        s.pump();
    }
    EXPECT_EQ(s.styles,
              (std::vector<PadStyle>{PadStyle::PlayStation, PadStyle::Nintendo, PadStyle::Xbox,
                                     PadStyle::Nintendo, PadStyle::Xbox, PadStyle::PlayStation}));
}

}  // namespace sdlinputtest
