// Every boss of the roster in its own fight, on the real content, headless:
// the same roads through the match for each, with its own fatality code.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "fight_run.h"

namespace {

struct RosterBoss {
    const char* name;
    std::vector<std::string> fatality;  // its five tokens
    const char* goneAfterFatality;      // what its fatality takes off the screen
};

void PrintTo(const RosterBoss& b, std::ostream* os) {
    *os << b.name;
}

std::string fightOf(const RosterBoss& b) {
    return std::string("GAME ") + b.name;
}

std::vector<std::string> withSeed(const RosterBoss& b, std::vector<std::string> extra) {
    extra.insert(extra.begin(), {"--scene", fightOf(b), "--seed", "1"});
    return extra;
}

// The boss's fatality code tapped over and over, one punch every 0.35 s from
// just after the opening: the punches beat the boss, and once the finish-him
// phase starts the last five taps always come round to the code.
std::string fatalityScript(const RosterBoss& b) {
    static const std::map<std::string, std::string> button = {
        {"HL", "vb:HPLeft"}, {"LL", "vb:LPLeft"}, {"LR", "vb:LPRight"}, {"HR", "vb:HPRight"}};
    std::string script;
    for (int i = 0; i < 100; ++i)
        script += std::to_string(120 + 21 * i) + " tap " + button.at(b.fatality[i % 5]) + "\n";
    return writeScript("fatality.txt", script);
}

class RosterFight : public ::testing::TestWithParam<RosterBoss> {};

TEST_P(RosterFight, OpeningReleasesBothFighters) {
    const RosterBoss& b = GetParam();
    for (int frame : {100, 112}) {
        FightRun r = runFight(withSeed(b, {"--frames", std::to_string(frame)}));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.errors().empty()) << joined(r.errors());
        const bool live = frame > 108;  // 1.8 s at 60 frames a second
        EXPECT_EQ(r.field("Player", "CharacterBehaviour", "enabled"), live) << "frame " << frame;
        EXPECT_EQ(r.field("Boss", "BossBehaviour", "enabled"), live) << "frame " << frame;
        EXPECT_EQ(r.field("Interface/Game/Controls", "PointerReceiver", "enabled"), live)
            << "frame " << frame;
    }
}

TEST_P(RosterFight, BeatenThroughBothRisesItsOwnCodeEndsWithTheFatality) {
    const RosterBoss& b = GetParam();
    FightRun r = runFight(
        withSeed(b, {"--seconds", "45", "--set", "Boss#Health.health=6", "--set",
                     "Boss#BossBehaviour.health_resurrection=3", "--input", fatalityScript(b)}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(sceneNames(r), std::vector<std::string>{fightOf(b)}) << r.out;
    EXPECT_TRUE(r.errors().empty()) << joined(r.errors());
    EXPECT_EQ(r.field("Boss", "BossBehaviour", "current_count_res"), 3) << "fell three times";
    EXPECT_EQ(r.field("Game Manager", "GameManager", "gm_state"), "Gameover");
    EXPECT_GT(r.field("Game Manager", "GameManager", "currentScore").get<int>(), 10000)
        << "the fatality's bonus";
    EXPECT_TRUE(r.active("Arena/Fatality Backdrop"));
    EXPECT_TRUE(r.active("Interface/Banners/You Win"));
    EXPECT_FALSE(r.active(b.goneAfterFatality));
    EXPECT_EQ(r.dump["timeScale"], 1.0) << "no slow motion is left behind";
}

TEST_P(RosterFight, IdlePlayerLosesAndTheGameOverScreenFollows) {
    const RosterBoss& b = GetParam();
    FightRun r = runFight(withSeed(b, {"--seconds", "150"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(sceneNames(r), (std::vector<std::string>{fightOf(b), "LOADING", "GAME OVER"}))
        << r.out;
    EXPECT_TRUE(r.errors().empty()) << joined(r.errors());
    EXPECT_TRUE(r.active("Canvas/Buttons/Replay"));
}

TEST_P(RosterFight, ReplayReturnsToTheSameBoss) {
    const RosterBoss& b = GetParam();
    const std::string frail = "Player#Health.health=20";
    FightRun first = runFight(withSeed(b, {"--set", frail, "--seconds", "90"}));
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(sceneNames(first), (std::vector<std::string>{fightOf(b), "LOADING", "GAME OVER"}));
    const auto gameOver = first.scenes().at(2).frame;

    // The replay's fight is loaded, fresh, and still in its opening.
    const std::string script =
        writeScript("replay.txt", std::to_string(gameOver + 60) + " click Canvas/Buttons/Replay\n");
    FightRun replay = runFight(withSeed(
        b, {"--set", frail, "--frames", std::to_string(gameOver + 150), "--input", script}));
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(sceneNames(replay),
              (std::vector<std::string>{fightOf(b), "LOADING", "GAME OVER", "LOADING", fightOf(b)}))
        << replay.out;
    EXPECT_EQ(replay.field("Game Manager", "GameManager", "gm_state"), "Game");
    EXPECT_EQ(replay.field("Player", "Health", "health"), 100.0);
}

INSTANTIATE_TEST_SUITE_P(
    Roster, RosterFight,
    ::testing::Values(RosterBoss{"GRUMBOLT", {"LR", "HL", "HL", "HR", "LL"}, "Boss/Rig/Head"},
                      RosterBoss{"FLAMBINI", {"HR", "HL", "LR", "LL", "HR"}, "Boss/Rig"},
                      RosterBoss{"KALDERA", {"LL", "LR", "LR", "HL", "HR"}, "Boss/Rig"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
