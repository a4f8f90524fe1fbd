// GRUMBOLT's fight on the real content, played headless through the command
// line with a fixed seed: what a player would see at the end of each road
// through the match.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fight_run.h"
#include "support/case_printer.h"

namespace {

const std::string kFight = "GAME GRUMBOLT";
// The game starts at the intro: these runs start at the fight.
const std::vector<std::string> kSeed = {"--scene", kFight, "--seed", "1"};

std::vector<std::string> args(std::vector<std::string> extra) {
    extra.insert(extra.end(), kSeed.begin(), kSeed.end());
    return extra;
}

// Frames of the log lines that contain `text`, in order.
std::vector<std::uint64_t> logFrames(const FightRun& r, const std::string& text) {
    std::vector<std::uint64_t> frames;
    std::istringstream in(r.out);
    for (std::string l; std::getline(in, l);)
        if (l.find("] log: " + text) != std::string::npos)
            frames.push_back(std::stoull(l.substr(1, l.find(']') - 1)));
    return frames;
}

TEST(FightScenario, IdlePlayerIsBeatenAndTheGameOverScreenFollows) {
    FightRun r = runFight(args({"--seconds", "150"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(sceneNames(r), (std::vector<std::string>{kFight, "LOADING", "GAME OVER"})) << r.out;
    EXPECT_TRUE(r.errors().empty()) << joined(r.errors());
    EXPECT_EQ(r.dump["scene"], "GAME OVER");
    EXPECT_TRUE(r.active("Canvas/Buttons/Replay"));
    // The loading manager from the first scene lives on, alone.
    EXPECT_EQ(r.field("Loading Manager", "LoadingManager", "sceneType"), "gameover");
    EXPECT_FALSE(r.dump["objects"].contains("Loading Manager[1]"));

    // The frame before the loading screen: the fighter is down and the fight over.
    const auto loading = r.scenes().at(1).frame;
    FightRun before = runFight(args({"--frames", std::to_string(loading - 1)}));
    ASSERT_EQ(before.status, 0) << before.err;
    EXPECT_EQ(before.dump["scene"], kFight);
    EXPECT_EQ(before.field("Game Manager", "GameManager", "gm_state"), "Gameover");
    EXPECT_EQ(before.field("Player", "CharacterBehaviour", "playerState"), "Death");
    EXPECT_EQ(before.field("Player", "Health", "health"), 0.0);
    EXPECT_EQ(before.field("Interface/Game/Player Health/Fill", "UIImage", "fillAmount"), 0.0);
    EXPECT_TRUE(before.active("Interface/Fader")) << "the screen fades out before the game over";
}

// A scripted fight: a kick power, a guard, then punches that beat the boss
// through both of his rises; the boss's health is cut short to keep it quick.
struct FightEnd {
    const char* script;
    bool fatality;
    friend void PrintTo(const FightEnd& c, std::ostream* os) { *os << c.script; }
};

class FightEnds : public ::testing::TestWithParam<FightEnd> {};

TEST_P(FightEnds, BeatTheBossThroughBothRisesAndFinishTheMatch) {
    const FightEnd& end = GetParam();
    FightRun r = runFight(args({"--seconds", "45", "--set", "Boss#Health.health=6", "--set",
                                "Boss#BossBehaviour.health_resurrection=3"}),
                          end.script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(sceneNames(r), std::vector<std::string>{kFight}) << "a won fight stays on screen";
    EXPECT_TRUE(r.errors().empty()) << joined(r.errors());
    EXPECT_EQ(r.dump["timeScale"], 1.0) << "no slow motion is left behind";

    EXPECT_EQ(r.field("Boss", "BossBehaviour", "current_count_res"), 3) << "fell three times";
    EXPECT_EQ(r.field("Boss", "BossBehaviour", "bossState"), "Death");
    EXPECT_EQ(r.field("Game Manager", "GameManager", "gm_state"), "Gameover");

    // The end panel shows the final score, with the fatality's 10000 or without.
    const int score = r.field("Game Manager", "GameManager", "currentScore").get<int>();
    EXPECT_TRUE(r.active("Interface/End Panel"));
    EXPECT_TRUE(r.active("Interface/Banners/You Win"));
    EXPECT_TRUE(r.active("Interface/Banners/Congratulations"));
    EXPECT_FALSE(r.active("Interface/Game")) << "the fight's controls are gone";
    EXPECT_FALSE(r.active("Interface/Fatality Row"));
    EXPECT_EQ(r.field("Interface/End Panel/Score", "UIText", "text"),
              std::to_string(score) + " pts");
    if (end.fatality) {
        EXPECT_GT(score, 10000);
        EXPECT_TRUE(r.active("Arena/Fatality Backdrop"));
        EXPECT_TRUE(r.active("Interface/Blood Screen"));
        EXPECT_FALSE(r.active("Boss/Rig/Head")) << "the finishing blow sends the head off";
        EXPECT_TRUE(r.dump["objects"].contains("Boss/Player"))
            << "the fighter is carried by the boss";
    } else {
        EXPECT_GT(score, 0);
        EXPECT_LT(score, 10000);
        EXPECT_FALSE(r.active("Arena/Fatality Backdrop"));
        EXPECT_EQ(r.field("Boss", "BossBehaviour", "enabled"), false) << "the boss fell for good";
        EXPECT_TRUE(r.active("Boss/Defeated"));
        EXPECT_FALSE(r.active("Boss/Rig"));
    }
}

INSTANTIATE_TEST_SUITE_P(Scripted, FightEnds,
                         ::testing::Values(FightEnd{"fight_fatality.txt", true},
                                           FightEnd{"fight_no_fatality.txt", false}),
                         [](const auto& info) {
                             return std::string(info.param.fatality ? "Fatality" : "PlainWin");
                         });

// The taunt clip ends the taunt after its voice line with a 2 s block; a
// hit ends it sooner, and the clip's own call must not then start a second block.
TEST(FightScenario, ATauntEndsOnceWhetherItRunsOutOrIsHit) {
    const std::string finished = "finish TAUNTED, start block";
    FightRun idle = runFight(args({"--seconds", "10"}));
    ASSERT_EQ(idle.status, 0) << idle.err;
    const auto ends = logFrames(idle, finished);
    ASSERT_FALSE(ends.empty()) << "seed 1 taunts in its first ten seconds" << idle.out;
    const std::uint64_t clipEnd = ends.front();
    const std::uint64_t end = clipEnd + 10;
    FightRun afterTaunt = runFight(args({"--frames", std::to_string(end)}));
    ASSERT_EQ(afterTaunt.status, 0) << afterTaunt.err;
    EXPECT_EQ(afterTaunt.field("Boss", "BossBehaviour", "bossState"), "Block");
    EXPECT_EQ(afterTaunt.field("Boss", "BossBehaviour", "durationState"), 2);
    EXPECT_NEAR(afterTaunt.field("Boss", "BossBehaviour", "currentDurationState").get<double>(),
                (end - clipEnd) / 60.0, 0.02);

    // A punch half a second before the clip's call: the hit's reaction ends
    // the taunt 0.4 s after the blow, just before the clip would.
    const std::uint64_t punch = clipEnd - 30;
    const std::string script = writeScript("hit.txt", std::to_string(punch) + " tap Z\n");
    std::vector<std::string> hitArgs = {"--frames", std::to_string(end), "--input", script};
    for (std::uint64_t f = punch; f <= punch + 6; ++f) {
        hitArgs.push_back("--dump-at");
        hitArgs.push_back(std::to_string(f));
    }
    FightRun hit = runFight(args(hitArgs));
    ASSERT_EQ(hit.status, 0) << hit.err;
    // The frame the punch lands (the fist's travel to where this seed's boss
    // stands takes a frame or so), from the dumps around the key.
    auto healthAt = [&](std::uint64_t f) {
        std::ifstream in(hit.dir / ("end." + std::to_string(f) + ".json"));
        auto d = nlohmann::json::parse(in, nullptr, false);
        return d.is_discarded()
                   ? -1.0
                   : d["objects"]["Boss"]["components"]["Health"]["health"].get<double>();
    };
    std::uint64_t landed = punch;
    while (landed < punch + 6 && healthAt(landed) >= healthAt(punch)) ++landed;
    ASSERT_LT(healthAt(landed), healthAt(punch)) << "the punch lands within six frames";
    EXPECT_LT(hit.field("Boss", "Health", "health").get<double>(),
              afterTaunt.field("Boss", "Health", "health").get<double>())
        << "the punch landed";
    const auto hitEnds = logFrames(hit, finished);
    ASSERT_EQ(hitEnds.size(), 1u) << "a second call would restart the block" << hit.out;
    EXPECT_EQ(hitEnds.front(), landed + 24) << "0.4 s after the blow";
    EXPECT_NEAR(hit.field("Boss", "BossBehaviour", "currentDurationState").get<double>(),
                (end - hitEnds.front()) / 60.0, 0.02)
        << "the block started by the hit goes on";
}

// The boss's rage breaks out and his defeat lands in slow motion (a time
// scale of 0.2 for 0.3 and 0.25 s of game time), then the fight runs on at 1.
TEST(FightScenario, TheRageAndTheDefeatBlowPlayInSlowMotion) {
    struct Moment {
        const char* what;
        std::vector<std::string> set;
        const char* call;
        const char* bossState;
    };
    const Moment moments[] = {
        {"rage", {}, "StartRage", "Rage"},
        // One blow beats a boss with no rise left.
        {"defeat",
         {"--set", "Boss#Health.health=0.1", "--set", "Boss#BossBehaviour.count_resurrection=0"},
         "Damage 3 0.3",
         "Death"},
    };
    const int at = 180;  // the fight is live from frame 108
    for (const Moment& m : moments) {
        const std::string input =
            writeScript(std::string(m.what) + ".txt",
                        std::to_string(at) + " call Boss#BossBehaviour." + m.call + "\n");
        const auto runTo = [&](int frame) {
            std::vector<std::string> a = m.set;
            for (const char* s : {"--input", input.c_str(), "--frames"}) a.push_back(s);
            a.push_back(std::to_string(frame));
            return runFight(args(a));
        };
        FightRun slow = runTo(at + 10);
        ASSERT_EQ(slow.status, 0) << m.what << slow.err;
        EXPECT_TRUE(slow.errors().empty()) << m.what << joined(slow.errors());
        EXPECT_EQ(slow.field("Boss", "BossBehaviour", "bossState"), m.bossState) << m.what;
        EXPECT_NEAR(slow.dump["timeScale"].get<double>(), 0.2, 1e-6) << m.what;
        // 0.3 s of game time at 0.2 take 90 frames.
        FightRun after = runTo(at + 100);
        EXPECT_EQ(after.dump["timeScale"], 1.0) << m.what;
    }
}

TEST(FightScenario, ReplayFromTheGameOverScreenStartsTheSameFightAfresh) {
    // A frail fighter falls soon; the game-over screen's replay comes a second later.
    const std::string frail = "Player#Health.health=20";
    FightRun first = runFight(args({"--set", frail, "--seconds", "90"}));
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(sceneNames(first), (std::vector<std::string>{kFight, "LOADING", "GAME OVER"}));
    const auto gameOver = first.scenes().at(2).frame;

    const std::string script =
        writeScript("replay.txt", std::to_string(gameOver + 60) + " click Canvas/Buttons/Replay\n");
    FightRun replay = runFight(
        args({"--set", frail, "--frames", std::to_string(gameOver + 300), "--input", script}));
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(sceneNames(replay),
              (std::vector<std::string>{kFight, "LOADING", "GAME OVER", "LOADING", kFight}))
        << replay.out;
    EXPECT_TRUE(replay.errors().empty()) << joined(replay.errors());
    // A fresh fight: full health (the frail start was only the first scene's), no score, live.
    EXPECT_EQ(replay.dump["scene"], kFight);
    EXPECT_EQ(replay.field("Game Manager", "GameManager", "gm_state"), "Game");
    EXPECT_EQ(replay.field("Game Manager", "GameManager", "currentScore"), 0);
    EXPECT_EQ(replay.field("Player", "Health", "health"), 100.0);
    EXPECT_EQ(replay.field("Player", "CharacterBehaviour", "enabled"), true);
    EXPECT_EQ(replay.field("Boss", "BossBehaviour", "enabled"), true);
    EXPECT_EQ(replay.field("Interface/Game/Controls", "PointerReceiver", "enabled"), true);
    EXPECT_FALSE(replay.dump["objects"].contains("Loading Manager[1]"));
}

}  // namespace
