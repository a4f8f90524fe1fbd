/*
 * Checks the scene loader on the project in the test data folder: project settings, direct and
 * background loads, failures, and objects that outlive their scene. The fixture opens the project
 * and loads FIRST, so each test starts from that scene. A load called between frames is complete
 * when the call returns, whereas one asked for in an update or in the background takes effect
 * through world.step(), so the tests step the world before they look.
 */
#include <gtest/gtest.h>

#include "engine/content/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "probe.h"

namespace {

class SceneLoading : public ::testing::Test {
protected:
    void SetUp() override {
        // The components must be known by name before a scene that uses them is loaded.
        registerProbe();
        std::vector<std::string> errors;
        ASSERT_TRUE(loader.openProject(testData(), errors)) << errors.front();
        ASSERT_TRUE(loader.loadScene("FIRST"));
    }

    // Members are initialised in the order of their declaration and loader is taken from world, so
    // world has to stay first.
    engine::World world;
    engine::SceneLoader& loader = world.system<engine::SceneLoader>();
};

TEST_F(SceneLoading, ProjectSetsBuildListFixedStepAndSettingDefaults) {
    EXPECT_EQ(loader.sceneCount(), 5);
    EXPECT_EQ(loader.activeSceneIndex(), 0);
    EXPECT_EQ(loader.activeSceneName(), "FIRST");
    EXPECT_DOUBLE_EQ(world.time().fixedDeltaTimeD(), 0.02);
    EXPECT_EQ(loader.project().settingText("storeAddress"), "https://example.com/store");
    EXPECT_EQ(loader.project().settingInt("bannerCount"), 2);
    EXPECT_EQ(world.activeScene().find("Switch")->layer(), 2);
}

TEST_F(SceneLoading, LoadAskedDuringAFrameTakesEffectAtItsEnd) {
    world.activeScene().find("Switch")->getComponent<Switcher>()->next = "SECOND";
    // A Ref turns false once its object is destroyed, so it can be asked after the unload, when a
    // plain pointer would dangle.
    engine::Ref<Switcher> switcher = world.activeScene().find("Switch")->getComponent<Switcher>();
    world.step(1.0 / 60);
    // Switcher stored this name inside its update, straight after loadScene() returned. It is a
    // static member, so it can still be read now that the component is gone.
    EXPECT_EQ(Switcher::sceneDuringFrame, "FIRST")
        << "the scene must not change in the middle of a frame";
    EXPECT_FALSE(switcher) << "the old scene is unloaded at the end of the frame";
    EXPECT_EQ(loader.activeSceneName(), "SECOND");
    EXPECT_EQ(loader.activeSceneIndex(), 1);

    // By build index: the loading scene is the last one.
    EXPECT_TRUE(loader.loadScene(loader.sceneCount() - 1));
    // No step is needed before this check, because the load was called outside a frame. With five
    // scenes the index was 4.
    EXPECT_EQ(loader.activeSceneName(), "LOADING");
}

TEST_F(SceneLoading, WhatCannotBeLoadedIsLoggedAndChangesNothing) {
    engine::Ref<engine::SceneObject> before = world.activeScene().find("Switch");
    struct Case {
        const char* what;
        std::function<bool()> load;
        const char* logged;
    };
    // Each function returns false when the load is refused. The background case negates failed()
    // to fit, since loadSceneAsync() gives back an operation even for an unknown name. Index 5 is
    // the first one past the end, as the five scenes are numbered 0 to 4.
    const Case cases[] = {
        {"unknown name", [&] { return loader.loadScene("NOPE"); },
         "'NOPE' (load): it is not in the build list"},
        {"index past the end", [&] { return loader.loadScene(5); },
         "scene number 5: the build list has 5 scenes"},
        {"negative index", [&] { return loader.loadScene(-1); }, "scene number -1"},
        {"missing file", [&] { return loader.loadScene("MISSING"); },
         "scenes/MISSING.json: file not found"},
        {"malformed file", [&] { return loader.loadScene("BROKEN"); },
         "scenes/BROKEN.json: malformed JSON at byte"},
        {"unknown name, background", [&] { return !loader.loadSceneAsync("NOPE")->failed(); },
         "'NOPE' (background load)"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        EXPECT_FALSE(c.load()) << c.what;
        // A load that was queued in spite of the error would take effect in this step and show in
        // the checks below.
        world.step(1.0 / 60);
        EXPECT_EQ(log.count(c.logged), 1) << c.what;
        EXPECT_EQ(loader.activeSceneName(), "FIRST") << c.what;
        EXPECT_TRUE(before) << c.what << ": the scene was left alone";
    }
}

TEST_F(SceneLoading, BackgroundLoadIsDoneWhenItsSceneBecomesActive) {
    auto op = loader.loadSceneAsync("SECOND");
    // The operation cannot be done before a step, however fast the file is read, because done
    // means that the scene is active.
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(loader.activeSceneName(), "FIRST");
    world.step(1.0 / 60);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(loader.activeSceneName(), "SECOND");
    EXPECT_EQ(world.activeScene().find("Second Thing")->getComponent<Probe>()->count, 2);

    // Where the worker's speed may decide the frame (the window), the flag
    // still turns true exactly when the scene is active.
    loader.setDeterministicActivation(false);
    // The broken scene is asked for ahead of the good one, so the test also shows that a failed
    // load does not hold up the next.
    auto broken = loader.loadSceneAsync("BROKEN");
    auto next = loader.loadSceneAsync("LOADING");
    // The limit turns a load that never finishes into a failed test instead of a hang.
    for (int frame = 0; frame < 1000000 && !next->isDone(); ++frame) {
        EXPECT_EQ(loader.activeSceneName() == "LOADING", next->isDone());
        world.step(1.0 / 60);
    }
    EXPECT_TRUE(broken->isDone() && broken->failed());
    EXPECT_TRUE(next->isDone());
    EXPECT_EQ(loader.activeSceneName(), "LOADING");
}

TEST_F(SceneLoading, PersistentObjectsSurviveEveryChange) {
    ASSERT_EQ(world.persistentScene().rootCount(), 1u);
    engine::Ref<engine::SceneObject> keeper = world.persistentScene().find("Keeper");
    ASSERT_TRUE(keeper);
    // FIRST comes last, so the scene loaded in SetUp() comes round again while the first Keeper is
    // still alive.
    for (const char* name : {"SECOND", "LOADING", "FIRST"}) {
        ASSERT_TRUE(loader.loadScene(name));
        world.step(1.0 / 60);
        EXPECT_TRUE(keeper) << name;
    }
    EXPECT_TRUE(world.isPersistent(*keeper));
    // The reference from the child back to its parent must still lead to this very object after
    // all the changes.
    EXPECT_EQ(keeper->findChild("Part")->getComponent<Probe>()->target.get(), keeper.get());
    EXPECT_EQ(world.activeScene().find("Keeper"), nullptr)
        << "later copies are kept too; the game's singletons remove them";
}

}  // namespace
