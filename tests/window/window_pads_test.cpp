#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "backend/sdl/window_backend.h"
#include "engine/core/pad_style.h"
#include "engine/core/world.h"

namespace {

// Plugs a PlayStation pad into the window at frame 2 and pulls it out at 4.
class PlugsAPad : public engine::Component {
    BB_COMPONENT(PlugsAPad)
public:
    ~PlugsAPad() override { pullOut(); }

protected:
    void onUpdate() override {
        if (time().frameCount() == 2) {
            SDL_VirtualJoystickDesc d{};
            d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
            d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
            d.naxes = SDL_CONTROLLER_AXIS_MAX;
            d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
            d.vendor_id = 0x054C;   // Sony
            d.product_id = 0x09CC;  // DualShock 4
            d.name = "Test pad";
            id_ = SDL_JoystickGetDeviceInstanceID(SDL_JoystickAttachVirtualEx(&d));
        }
        if (time().frameCount() == 4) {
            styleWhilePlugged = world().input().bindings().padStyle();
            pullOut();
        }
    }

public:
    engine::PadStyle styleWhilePlugged = engine::PadStyle::Xbox;

private:
    void pullOut() {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
        id_ = -1;
    }
    SDL_JoystickID id_ = -1;
};

// The window tells the game of the pads: whose marks to show while one is
// plugged in, and one pulled out (which pauses a fight).
TEST(WindowPads, APadPluggedInAndPulledOutReachesTheGame) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::World world;
    auto& plug = world.createObject("Pad").addComponent<PlugsAPad>();
    backend::WindowConfig config;
    config.frames = 6;
    backend::WindowBackend window(config);
    window.attach(world);
    ASSERT_EQ(window.run(world), 0);
    EXPECT_EQ(plug.styleWhilePlugged, engine::PadStyle::PlayStation);
    EXPECT_EQ(world.app().padsLost(), 1u);
}

}  // namespace
