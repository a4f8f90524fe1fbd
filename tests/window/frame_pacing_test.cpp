#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "backend/sdl/frame_pacing.h"
#include "backend/sdl/window_backend.h"
#include "engine/core/world.h"

namespace {

TEST(FramePacing, EveryFrameHasALeastLength) {
    struct Case {
        const char* what;
        int targetFps, refreshHz;
        bool vsync;
        double budget;  // seconds
    };
    const Case cases[] = {
        {"the game's own rate", 30, 144, true, 1.0 / 30},
        {"no rate set, no vsync: the refresh", -1, 75, false, 1.0 / 75},
        {"a display that does not say", 0, 0, false, 1.0 / 60},
        // A cap at the refresh itself would make vsync miss frames.
        {"vsync holds the refresh; the cap is behind it", -1, 60, true, 1.0 / 66},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(backend::frameBudget(c.targetFps, c.refreshHz, c.vsync), c.budget, 1e-9)
            << c.what;
}

// Sets the game's frame rate from its first frame on, as the intro does.
class SetsAFrameRate : public engine::Component {
    BB_COMPONENT(SetsAFrameRate)
public:
    int fps = 0;

protected:
    void onStart() override { world().app().setTargetFrameRate(fps); }
};

// Only the intro and the might scenes set a frame rate, so a window started
// on any other scene (--scene, --replay) ran as fast as it could.
TEST(FramePacing, TheWindowPacesEveryFrameOfEveryScene) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    struct Case {
        const char* what;
        int fps;  // 0: none set
        double budget;
    };
    // The dummy display has no refresh rate and no vsync.
    const Case cases[] = {{"a scene that sets none", 0, 1.0 / 60}, {"the intro's", 30, 1.0 / 30}};
    for (const auto& c : cases) {
        engine::World world;
        if (c.fps) world.createObject("Rate").addComponent<SetsAFrameRate>().fps = c.fps;
        std::vector<double> budgets;
        backend::WindowConfig config;
        config.frames = 3;
        config.pace = [&](double budget, double) { budgets.push_back(budget); };
        backend::WindowBackend window(config);
        window.attach(world);
        ASSERT_EQ(window.run(world), 0) << c.what;
        ASSERT_EQ(budgets.size(), 3u) << c.what;
        for (double b : budgets) EXPECT_NEAR(b, c.budget, 1e-9) << c.what;
    }
}

}  // namespace
