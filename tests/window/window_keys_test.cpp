/*
 * Checks that F11, F12 and F3 act on the window only while no control is bound to them. Each key
 * is run twice, free and bound, in a fresh World and window. A component pushes the key into SDL's
 * event queue during the run, so it takes the same path as a real key press, and the test then
 * looks for any effect.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "backend/sdl/window_backend.h"
#include "engine/core/key_names.h"
#include "engine/core/menu_actions.h"
#include "engine/core/world.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Presses one key on the window at frame 2, as the player would.
class PressesAKey : public engine::Component {
    BB_COMPONENT(PressesAKey)
public:
    SDL_Scancode key = SDL_SCANCODE_UNKNOWN;

protected:
    void onUpdate() override {
        if (time().frameCount() != 2) return;
        // Press and release are both queued in one frame. The run lasts 5 frames, which leaves
        // later ones for the window to read them.
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = key;
            e.key.keysym.sym = SDL_GetKeyFromScancode(key);
            SDL_PushEvent(&e);
        }
    }
};

using WindowKeysTest = TempFolderTest;

// A punch bound to F11, F12 or F3 also switched fullscreen, took a
// screenshot or showed the frame times: a key a control has is the game's.
TEST_F(WindowKeysTest, AWindowKeyWorksOnlyWhileNoControlHasIt) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    struct Case {
        const char* key;
        bool bound;
    };
    const Case cases[] = {{"F11", false}, {"F11", true}, {"F12", false},
                          {"F12", true},  {"F3", false}, {"F3", true}};
    for (const auto& c : cases) {
        const std::string what = std::string(c.key) + (c.bound ? " bound" : " free");
        // One folder per case, such as "F12 free" and "F12 bound", so a picture from one case
        // cannot count for another.
        const fs::path shots = dir / what;
        engine::World world;
        const int code = engine::keyScancode(c.key);
        if (c.bound)
            world.input().bindings().bind(engine::MenuActions::Confirm,
                                          engine::InputDevice::Keyboard, code,
                                          engine::InputBindings::Conflict::Swap);
        world.createObject("Keys").addComponent<PressesAKey>().key =
            static_cast<SDL_Scancode>(code);
        backend::WindowConfig config;
        config.frames = 5;
        config.screenshotFolder = shots;
        backend::WindowBackend window(config);
        window.attach(world);
        ASSERT_EQ(window.run(world), 0) << what;
        // One flag covers all three effects. The folder must be known to exist first, as is_empty
        // throws on a missing path.
        const bool worked = world.app().fullscreen() || world.app().frameOverlay() ||
                            (fs::exists(shots) && !fs::is_empty(shots));
        EXPECT_EQ(worked, !c.bound) << what;
    }
}

}  // namespace
