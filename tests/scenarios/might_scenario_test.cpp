// The might mini-game on the real content, played headless through the
// command line: a scripted tapper against level 0, and the saved progress
// seen by the level select in a later run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fight_run.h"

namespace {

std::vector<std::string> SceneNames(const FightRun& r) {
    std::vector<std::string> names;
    for (const auto& s : r.scenes()) names.push_back(s.scene);
    return names;
}

// Taps Z and X in turn `perSecond` times a second from the end of the intro,
// then strikes with Space.
std::string Tapper(double perSecond, double strikeAt) {
    std::string script;
    int i = 0;
    for (double t = 2.6; t < strikeAt; t += 1.0 / perSecond, ++i)
        script += "@" + std::to_string(t) + " tap " + (i % 2 ? "X" : "Z") + "\n";
    script += "@" + std::to_string(strikeAt) + " down Space\n";
    return script;
}

TEST(MightScenario, FastTapperWinsLevelZeroAndTheNextRunOpensLevelOne) {
    clearRunData();
    const std::string script = writeScript("tapper.txt", Tapper(7, 8));
    FightRun r = runFight({"--scene", "MIGHT PLANK", "--seconds", "18", "--input", script});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.errors().empty()) << r.out;
    EXPECT_NE(r.out.find("save : 0 levels unlock"), std::string::npos) << r.out;
    ASSERT_EQ(r.scenes().size(), 3u) << r.out;
    EXPECT_EQ(r.scenes()[1].scene, "LOADING");
    EXPECT_EQ(r.dump["scene"], "MC MENU") << "the win returns to the level select";

    FightRun menu = runFight({"--scene", "MC MENU", "--frames", "5"});
    ASSERT_EQ(menu.status, 0) << menu.err;
    const auto locked = [&](int level) {
        return menu.field("Canvas/Levels/Level " + std::to_string(level) + "/Lock", "MightLevel",
                          "locked");
    };
    EXPECT_EQ(locked(0), false);
    EXPECT_EQ(locked(1), false) << "the won level opened the next one";
    EXPECT_EQ(locked(2), true);
    EXPECT_TRUE(menu.active("Canvas/Levels/Level 1/Play"));
    EXPECT_FALSE(menu.active("Canvas/Levels/Level 2/Play"));
}

// Keys only: Enter plays the focused open level, the lose panel's Enter
// retries it at once (no loading screen), and Escape in the match's
// countdown pauses it (the intro's 2.5 s take no pause key).
TEST(MightScenario, KeysPlayTheLevelSelectAndTheLoseScreen) {
    clearRunData();
    const std::string script = writeScript("keys.txt",
                                           "@1 tap Return\n"
                                           "@17 tap Return\n"  // the lose panel: Retry
                                           "@21 tap Escape\n");
    FightRun r = runFight({"--scene", "MC MENU", "--seconds", "22", "--input", script});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.errors().empty()) << r.out;
    EXPECT_EQ(SceneNames(r),
              (std::vector<std::string>{"MC MENU", "LOADING", "MIGHT PLANK", "MIGHT PLANK"}))
        << r.out;
    EXPECT_TRUE(r.active("Interface/Pause")) << "Escape in the match pauses it";
}

// The main menu's Might button opens the level select; its Escape leads back.
TEST(MightScenario, MainMenuAndLevelSelectLeadToEachOther) {
    clearRunData();
    const std::string script = writeScript("menus.txt",
                                           "@8 click \"Menu/Main Panel/Might\"\n"
                                           "@10 tap Escape\n");
    FightRun r = runFight({"--scene", "MAIN MENU", "--seconds", "12", "--input", script});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.errors().empty()) << r.out;
    EXPECT_EQ(SceneNames(r),
              (std::vector<std::string>{"MAIN MENU", "LOADING", "MC MENU", "LOADING", "MAIN MENU"}))
        << r.out;
}

TEST(MightScenario, IdlePlayerLosesAndStaysOnTheLoseScreen) {
    clearRunData();
    FightRun r = runFight({"--scene", "MIGHT PLANK", "--seconds", "16"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.errors().empty()) << r.out;
    EXPECT_EQ(r.dump["scene"], "MIGHT PLANK");
    EXPECT_EQ(r.field("Match", "MightGameManager", "mgm_state"), "Gameover");
    EXPECT_TRUE(r.active("Interface/Lose Panel"));
    EXPECT_EQ(r.out.find("save : "), std::string::npos);
}

TEST(MightScenario, TheLevelSelectShowsTheAssistAndTheLevelsWonWithIt) {
    for (bool assist : {false, true}) {
        SCOPED_TRACE(assist);
        clearRunData();
        std::filesystem::create_directories(runDataDir());
        std::ofstream(runDataDir() / "settings.json")
            << R"({"LevelsUnlocked": 2, "LevelsAssisted": 2, "might_assist": )" << assist << "}";
        FightRun r = runFight({"--scene", "MC MENU", "--frames", "5"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.active("Canvas/Assist On"), assist);
        // Level 1 was won with the assist; level 0 by tapping.
        EXPECT_TRUE(r.active("Canvas/Levels/Level 1/Play/Assisted"));
        EXPECT_FALSE(r.active("Canvas/Levels/Level 0/Play/Assisted"));
    }
}

}  // namespace
