// The screens around the main menu: the logo's timing, the intro's run-wide
// settings, the menu's intro gate, the tutorial and the simple menus.
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "menus/Intro.h"
#include "menus/Logo_Manager.h"
#include "menus/SimpleMenuManager.h"
#include "menus/Tutorial.h"

namespace {

constexpr double kDt = 0.01;  // seconds: whole frames for every wait here

// Each test gets its own world with the test project opened and a LoadingManager that has had its
// first frame.
class FrameScreens : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllTypes();
        engine::Log::setStderrEnabled(false);
        std::vector<std::string> errors;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // manager without a null check.
        ASSERT_TRUE(loader.openProject(BOSSBRAWL_TEST_DATA, errors)) << errors.front();
        manager = &world.createObject("Loader").addComponent<LoadingManager>();
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.step(kDt);
    }
    const std::string& Scene() const { return loader.activeSceneName(); }
    // Steps until the active scene changes; the frame count, or -1 after `limit`.
    int FramesUntilSceneChange(int limit) {
        // Has to be a copy: Scene() returns a reference, and the string behind it may change with
        // the scene, which would make the comparison below equal for good.
        const std::string before = Scene();
        for (int f = 1; f <= limit; ++f) {
            Step();
            if (Scene() != before) return f;
        }
        return -1;
    }

    engine::World world;
    engine::LogCapture log;
    // Members are initialized in declaration order, so this must stay below world, which it is
    // taken from.
    engine::SceneLoader& loader = world.system<engine::SceneLoader>();
    LoadingManager* manager = nullptr;
};

TEST_F(FrameScreens, TheLogoLoadsItsNextSceneOneSecondPlusItsDurationLater) {
    struct Case {
        float duration;
        int frames;
    };
    // frames is (1 + duration) / kDt: a duration of 2.5 gives 3.5 s, or 350 frames, and the change
    // is expected on frame 351. The limit of 600 lies above the longest case, 501.
    for (const Case c : {Case{4, 500}, Case{0, 100}, Case{2.5f, 350}}) {
        engine::SceneObject& logo = world.createObject("Logo");
        // Kept inactive while the fields are set, so the component starts with this case's
        // duration and scene rather than its defaults.
        logo.setActive(false);
        auto& m = logo.addComponent<Logo_Manager>();
        m.duration = c.duration;
        m.scenetoload = "MAIN MENU";
        logo.setActive(true);
        // Its first frame is the one after its creation.
        EXPECT_EQ(FramesUntilSceneChange(600), 1 + c.frames) << "duration " << c.duration;
        EXPECT_EQ(Scene(), "MAIN MENU") << "directly, without the loading screen";
        // Leaves MAIN MENU again; otherwise the next round would load the scene that is already
        // active and FramesUntilSceneChange would see no change.
        loader.loadScene("GAME Hero");
        Step();
    }
}

TEST_F(FrameScreens, ALogoWhoseNextSceneIsNoSceneStaysOnScreen) {
    engine::SceneObject& logo = world.createObject("Logo");
    logo.setActive(false);
    logo.addComponent<Logo_Manager>().scenetoload = "NOWHERE";
    logo.setActive(true);
    // A count of one over 700 frames also shows that the failed load is not tried and reported
    // again frame after frame.
    EXPECT_EQ(FramesUntilSceneChange(700), -1);
    EXPECT_EQ(log.count("NOWHERE"), 1) << "named once";
}

TEST_F(FrameScreens, TheIntroFixesTheFrameRateKeepsTheScreenAwakeAndGoesToTheLogo) {
    auto& intro = world.createObject("Intro").addComponent<Intro>();
    EXPECT_EQ(world.app().targetFrameRate(), 60);
    EXPECT_EQ(world.app().sleepTimeout(), engine::Application::kNeverSleep);
    intro.StartMenu();
    Step(2);
    EXPECT_EQ(manager->sceneType, SceneType::logo);
    EXPECT_EQ(world.app().targetFrameRate(), 60) << "for the rest of the run";
}

TEST_F(FrameScreens, TheMenuIntroPlaysOnTheFirstVisitOnlyAndLaterVisitsFinishAtCreation) {
    std::vector<int> finished;
    for (int visit = 0; visit < 3; ++visit) {
        engine::SceneObject& o = world.createObject("Intro");
        o.setActive(false);
        auto& gate = o.addComponent<IntroMenu>();
        bool done = false;
        // Listens before the object is activated, because on later visits the action fires during
        // setActive(true) and a listener added afterwards would miss it.
        gate.finishAction.listen([&] { done = true; });
        o.setActive(true);  // created here, before any frame of the menu
        finished.push_back(done);
        EXPECT_FALSE(IntroMenu::FirstGameplay(world)) << "visit " << visit;
        world.destroy(o);
        Step();
    }
    EXPECT_EQ(finished, (std::vector<int>{false, true, true}));
}

TEST_F(FrameScreens, SimpleMenusPlayTheirNamedFightAndGoBackToTheMenu) {
    auto& simple = world.createObject("Simple").addComponent<SimpleMenuManager>();
    int started = 0;
    simple.startaction.listen([&] { ++started; });
    // Time starts out stopped, as after a pause; the menu's first frame must bring the scale back
    // to 1.
    world.time().setTimeScale(0);
    Step();
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_EQ(started, 1);
    simple.namelevel = "Hero";
    simple.StartGame();
    Step(2);
    EXPECT_EQ(Scene(), "GAME Hero");
    EXPECT_EQ(manager->levelname, "Hero") << "kept for later changes of type game";

    auto& again = world.createObject("Simple").addComponent<SimpleMenuManager>();
    again.BackMenu();
    Step(2);
    EXPECT_EQ(Scene(), "MAIN MENU");
}

TEST_F(FrameScreens, TheTutorialStartsTheSameFightAsAReplay) {
    // The tutorial is given no fight of its own: the name comes from the loading manager, so
    // "Hero" here leads to "GAME Hero".
    manager->levelname = "Hero";
    world.createObject("Tutorial").addComponent<Tutorial>().StartGame();
    Step(2);
    EXPECT_EQ(Scene(), "GAME Hero");
    EXPECT_EQ(manager->sceneType, SceneType::game)
        << "the game-over screen's replay asks for the same";
}

}  // namespace
