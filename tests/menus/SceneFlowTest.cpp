/*
 * Checks scene changes in two ways: a plain table maps scene types to scene names, and a fixture
 * then performs real changes in a world stepped at 60 frames per second. Each fixture test hands
 * the LoadingManager a type, steps a few frames and reads the active scene's name back from the
 * loader. The frame counts matter, because LOADING appears as soon as a change is asked for and
 * the target scene two steps later. The manager's levelname carries over from one request to the
 * next, so the order of requests within a test matters too.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/content/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "menus/GameOver.h"
#include "menus/Loading.h"
#include "menus/LoadingManager.h"
#include "support/counting_ads.h"
#include "support/key_feed.h"
#include "types/register_all.h"

namespace {

constexpr double kFrame = 1.0 / 60;

TEST(SceneType, EveryTypeNamesItsSceneAndOthersFallBackToLoading) {
    struct Case {
        int type;
        const char* levelname;
        const char* scene;
        // The type the manager holds after the call, since GetSceneName can rewrite it: 9, -1 and
        // INT_MAX all come back as loading.
        SceneType after;
    };
    const Case cases[] = {
        {0, "Hero", "WARNING", SceneType::warning},
        {1, "Hero", "MAIN MENU", SceneType::menu},
        {2, "Hero", "TUTORIAL", SceneType::tutorial},
        {3, "Hero", "GAME Hero", SceneType::game},
        {3, "", "GAME ", SceneType::game},
        {4, "Hero", "GAME OVER", SceneType::gameover},
        {5, "Hero", "LOADING", SceneType::loading},
        {6, "Hero", "BRAMBLEFORGE", SceneType::logo},
        {7, "MC MENU", "MC MENU", SceneType::other},
        {8, "Hero", "TRAINING", SceneType::training},
        {9, "Hero", "LOADING", SceneType::loading},
        {-1, "Hero", "LOADING", SceneType::loading},
        {INT_MAX, "Hero", "LOADING", SceneType::loading},
    };
    LoadingManager manager;
    for (const auto& c : cases) {
        manager.sceneType = static_cast<SceneType>(c.type);
        manager.levelname = c.levelname;
        EXPECT_EQ(manager.GetSceneName(), c.scene) << "type " << c.type;
        EXPECT_EQ(manager.sceneType, c.after) << "type " << c.type;
    }
}

class SceneFlow : public ::testing::Test {
protected:
    // The types are registered before the project is opened. The failure text is built only when
    // the assertion fails, so errors.front() is not read after a successful open, when the list
    // may be empty.
    void SetUp() override {
        registerAllTypes();
        engine::Log::setStderrEnabled(false);
        std::vector<std::string> errors;
        ASSERT_TRUE(loader.openProject(BOSSBRAWL_TEST_DATA, errors)) << errors.front();
        manager = &world.createObject("Loader").addComponent<LoadingManager>();
        world.step(kFrame);
    }
    const std::string& Scene() const { return loader.activeSceneName(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.step(kFrame);
    }

    engine::World world;
    engine::LogCapture log;
    // Bound to a system of world, so world must stay declared above it: members are initialised in
    // order of declaration.
    engine::SceneLoader& loader = world.system<engine::SceneLoader>();
    LoadingManager* manager = nullptr;
};

TEST_F(SceneFlow, EveryChangeGoesThroughTheLoadingSceneAndTheManagerSurvives) {
    ASSERT_EQ(LoadingManager::Instance(world), manager);
    manager->LoadingScene(SceneType::menu);
    EXPECT_EQ(Scene(), "LOADING") << "the loading scene replaces the current one at once";
    Step();
    EXPECT_EQ(Scene(), "LOADING")
        << "the background load starts on the loading scene's first frame";
    Step();
    EXPECT_EQ(Scene(), "MAIN MENU");
    // One more frame lets the menu scene's own manager, on "Late Loader", find that one is already
    // alive and go.
    Step();
    EXPECT_EQ(LoadingManager::Instance(world), manager) << "the menu's copy removed itself";
    EXPECT_EQ(world.activeScene().find("Late Loader"), nullptr);

    // "other" names the scene; a later "game" uses the name it left behind.
    manager->levelname = "MC MENU";
    manager->LoadingScene(SceneType::other);
    Step(2);
    EXPECT_EQ(Scene(), "MC MENU");
    // The game scene's name is built from levelname, still "MC MENU" here, which gives "GAME MC
    // MENU". Five steps instead of the usual two show that nothing arrives late.
    manager->LoadingScene(SceneType::game);
    Step(5);
    EXPECT_EQ(Scene(), "LOADING") << "an unknown scene leaves the loading screen on";
    EXPECT_EQ(log.count("cannot load scene 'GAME MC MENU'"), 1);

    // A failed load must not block the next request, so a valid name is tried from the stuck
    // loading screen.
    manager->levelname = "Hero";
    manager->LoadingScene(SceneType::game);
    Step(2);
    EXPECT_EQ(Scene(), "GAME Hero");
    EXPECT_EQ(LoadingManager::Instance(world), manager);
}

TEST_F(SceneFlow, GameOverButtonsReplayTheSameFightOrGoToTheMenu) {
    manager->levelname = "Hero";
    manager->LoadingScene(SceneType::gameover);
    // Two steps bring the scene in and the third gives it a frame of its own before its component
    // is used.
    Step(3);
    ASSERT_EQ(Scene(), "GAME OVER");
    GameOver* screen = world.activeScene().find("Over")->getComponent<GameOver>();
    ASSERT_NE(screen, nullptr);
    screen->StartGame();
    Step(2);
    EXPECT_EQ(Scene(), "GAME Hero");

    manager->LoadingScene(SceneType::gameover);
    Step(3);
    // Looked up again because screen pointed into the game-over scene that the fight replaced.
    world.activeScene().find("Over")->getComponent<GameOver>()->StartMenu();
    Step(2);
    EXPECT_EQ(Scene(), "MAIN MENU");
}

TEST_F(SceneFlow, GameOverAdsComeOnceItsPanelHasBeenSeenOrOnAPress) {
    for (const bool press : {false, true}) {
        CountingAds ads(world);
        manager->LoadingScene(SceneType::gameover);
        Step(3);
        ASSERT_EQ(Scene(), "GAME OVER");
        int frames = 0;
        if (press) {
            // Half a second, well short of the 2.5 s after which the ads come unasked.
            Step(30);
            EXPECT_EQ(ads.gameOver, 0);
            KeyFeed::tap(world, "Return", kFrame);
            EXPECT_EQ(ads.gameOver, 1) << "a press moves on at once";
            continue;
        }
        // The cap of 600 frames, 10 s, turns ads that never come into a failure instead of an
        // endless loop.
        while (ads.gameOver == 0 && frames < 600) {
            Step();
            ++frames;
        }
        // Loaded two frames back; the panel shows 2.5 s before its ads.
        EXPECT_NEAR((frames + 2) * kFrame, 2.5, 3 * kFrame) << "over the panel's first frames";
        // Five more seconds on the same screen must not ask for the ads a second time.
        Step(300);
        EXPECT_EQ(ads.gameOver, 1);
    }
}

TEST_F(SceneFlow, LoadingSceneWithoutAManagerStaysOnAndSaysWhy) {
    // With the fixture's manager gone, the loading scene has to be entered through the loader
    // directly.
    world.destroy(manager->object());
    Step();
    ASSERT_FALSE(LoadingManager::Instance(world));
    loader.loadScene("LOADING");
    Step(5);
    EXPECT_EQ(Scene(), "LOADING");
    // One message over five frames: the reason is logged once, not on every frame.
    EXPECT_EQ(log.count("no LoadingManager is alive"), 1);
}

}  // namespace
