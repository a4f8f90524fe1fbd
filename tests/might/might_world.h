#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "might/CharacterMight.h"
#include "might/MightGameManager.h"
#include "might/MightMenuManager.h"
#include "support/key_feed.h"
#include "types/register_all.h"

// The small might project in data/: a main menu, "MC MENU" with five
// levels, the match "MIGHT TEST" with five objects, and the loading scene.
// Stepped at a fixed frame time; each world starts the run afresh.
class MightWorld {
public:
    explicit MightWorld(double frame = 1.0 / 60) : frame_(frame) {
        registerAllTypes();
        engine::Log::setStderrEnabled(false);
        std::vector<std::string> errors;
        EXPECT_TRUE(loader.openProject(BOSSBRAWL_TEST_DATA, errors));
    }

    void Load(const std::string& scene) {
        loader.loadScene(scene);
        world.step(frame_);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.step(frame_);
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / frame_ + 0.5)); }
    const std::string& Scene() const { return loader.activeSceneName(); }
    // Runs `act` in the next frame's input phase, as a click or key would
    // (a scene change it asks for then waits for the frame's end), and steps that frame.
    void InNextFrame(std::function<void()> act) {
        input.then([act = std::move(act)](engine::Input&) { act(); });
        Step();
    }

    MightGameManager& Match() const { return *MightGameManager::Instance(world); }
    CharacterMight& Figure() const { return *Match().characterMight.get(); }
    MightMenuManager& Menu() const {
        return *world.activeScene().find("Menu")->getComponent<MightMenuManager>();
    }
    int Stored() { return world.settings().getInt("LevelsUnlocked", -1); }

    // The intro lasts 2.5 s; after it the figure takes taps.
    static constexpr double kIntro = 2.5;

    mutable engine::World world;
    engine::LogCapture log;
    engine::SceneLoader& loader = world.system<engine::SceneLoader>();
    KeyFeed& input = world.system<KeyFeed>();

private:
    double frame_;
};
