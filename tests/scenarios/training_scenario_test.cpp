// The tutorial's training round on the real content, played headless: each
// step ticked by doing it, each passed by Skip on every device, and a
// held-back boss that never finishes the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fight_run.h"

namespace {

const std::string kSteps = "Training#TrainingSteps";
const std::vector<std::string> kRoad = {"TRAINING", "LOADING", "GAME GRUMBOLT"};

struct Moment {
    int done, skipped;
    std::vector<bool> ticks, shown;  // each step's tick, and which instruction is shown
};

Moment momentOf(const nlohmann::json& dump) {
    const auto& objects = dump["objects"];
    const auto& steps = objects["Training"]["components"]["TrainingSteps"];
    Moment m{steps["done"].get<int>(), steps["skipped"].get<int>(), {}, {}};
    for (int i = 0; i < 4; ++i) {
        m.ticks.push_back(objects["Training/Step " + std::to_string(i) + "/Tick"]["active"]);
        m.shown.push_back(objects["Training/Hint " + std::to_string(i)]["active"]);
    }
    return m;
}

std::vector<std::string> dumpsAt(const std::vector<int>& frames) {
    std::vector<std::string> args;
    for (int f : frames) {
        args.push_back("--dump-at");
        args.push_back(std::to_string(f));
    }
    return args;
}

// One device's controls for the round: the block to hold, the kick's three
// punches, the rage, and GRUMBOLT's code (low right, high left twice, high
// right, low left).
struct Device {
    const char* name;
    std::string block;
    std::vector<std::string> kick;
    std::string rage;  // a whole script action
    std::vector<std::string> code;
};

std::string roundScript(const Device& d) {
    // Block held through the boss's first punches, the kick, the rage once
    // the bar is filled, then the code once he is finished.
    std::string s = "@2 down " + d.block + "\n@12 up " + d.block + "\n";
    for (size_t i = 0; i < d.kick.size(); ++i)
        s += "@" + std::to_string(13 + 0.3 * i) + " tap " + d.kick[i] + "\n";
    s += "@16 " + d.rage + "\n";
    for (size_t i = 0; i < d.code.size(); ++i)
        s += "@" + std::to_string(20 + 0.3 * i) + " tap " + d.code[i] + "\n";
    return s;
}

TEST(TrainingScenario, BlockPowerRageAndFatalityAreTickedAsPlayedThenTheFightFollows) {
    const Device devices[] = {
        {"keys", "Space", {"Z", "X", "N"}, "tap S", {"N", "Z", "Z", "M", "X"}},
        {"pad",
         "PadLB",
         {"PadX", "PadA", "PadB"},
         "tap PadRT",
         {"PadB", "PadX", "PadX", "PadY", "PadA"}},
        {"touch",
         "vb:SpaceBar",
         {"vb:HPLeft", "vb:LPLeft", "vb:LPRight"},
         "click \"Interface/Game/Controls/Rage Button\"",
         {"vb:LPRight", "vb:HPLeft", "vb:HPLeft", "vb:HPRight", "vb:LPLeft"}},
    };
    // Each moment lies before the next step's first input.
    const std::vector<int> frames = {770, 950, 1190, 1400};
    const Moment expected[] = {
        {1, 0, {true, false, false, false}, {false, true, false, false}},
        {3, 0, {true, true, false, false}, {false, false, true, false}},
        {7, 0, {true, true, true, false}, {false, false, false, true}},
        {15, 0, {true, true, true, true}, {false, false, false, false}},
    };
    for (const Device& d : devices) {
        SCOPED_TRACE(d.name);
        std::vector<std::string> args = {
            "--scene",   "TRAINING", "--seed",  "1",
            "--seconds", "34",       "--input", writeScript("train.txt", roundScript(d))};
        for (const auto& a : dumpsAt(frames)) args.push_back(a);
        FightRun r = runFight(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.errors().empty()) << joined(r.errors());
        for (size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(frames[i]));
            const auto dump = r.dumpAt(frames[i]);
            ASSERT_TRUE(dump.is_object()) << "no dump";
            const Moment m = momentOf(dump);
            EXPECT_EQ(m.done, expected[i].done);
            EXPECT_EQ(m.skipped, 0);
            EXPECT_EQ(m.ticks, expected[i].ticks);
            EXPECT_EQ(m.shown, expected[i].shown);
        }
        const auto last = r.dumpAt(frames.back())["objects"];
        EXPECT_TRUE(last["Training/Done"]["active"].get<bool>());
        EXPECT_FALSE(last["Training/Skip"]["active"].get<bool>()) << "nothing left to skip";
        // The round over, the chosen character's own fight starts by itself.
        EXPECT_EQ(sceneNames(r), kRoad) << r.out;
    }
}

TEST(TrainingScenario, EachStepIsPassedBySkipByPointerEnterOrThePadsBack) {
    // The first two by the button, then Enter, then the pad's Back; Enter
    // again ends the round at once. Paused, the button does not skip, and
    // the Enter that resumes (Resume has the focus) does not either.
    const std::string script =
        "@2 tap Escape\n@2.3 click \"Training/Skip\"\n@2.6 tap Return\n"
        "@3 click \"Training/Skip\"\n"
        "@3.5 tap Return\n"
        "@4 tap PadBack\n"
        "@4.5 click \"Training/Skip\"\n"
        "@5 tap Return\n";
    FightRun r =
        runFight({"--scene", "TRAINING", "--seed", "1", "--seconds", "8", "--input",
                  writeScript("skip.txt", script), "--dump-at", "175", "--dump-at", "290"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.errors().empty()) << joined(r.errors());
    // The Enter that resumed the fight was the pause panel's.
    EXPECT_EQ(momentOf(r.dumpAt(175)).skipped, 0) << "skipped while paused";
    const auto dump = r.dumpAt(290);
    ASSERT_TRUE(dump.is_object());
    const Moment m = momentOf(dump);
    EXPECT_EQ(m.skipped, 15);
    EXPECT_EQ(m.done, 0);
    EXPECT_EQ(m.ticks, std::vector<bool>(4, false)) << "a skipped step is not ticked";
    EXPECT_TRUE(dump["objects"]["Training/Done"]["active"].get<bool>());
    EXPECT_EQ(sceneNames(r), kRoad) << r.out;
    // Ended by Enter, well before the round's own delay would have ended it.
    const auto scenes = r.scenes();
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_LT(scenes[1].frame, 330u);
}

TEST(TrainingScenario, TheHeldBackBossNeverFinishesAPlayerWhoOnlyStands) {
    FightRun r = runFight({"--scene", "TRAINING", "--seed", "1", "--seconds", "90", "--set",
                           "Player#Health.health=3"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(sceneNames(r), std::vector<std::string>{"TRAINING"}) << "no game over";
    EXPECT_NE(r.field("Player", "CharacterBehaviour", "playerState"), "Death");
    EXPECT_GT(r.field("Player", "Health", "health").get<double>(), 0.0);
    EXPECT_LT(r.field("Player", "Health", "health").get<double>(), 3.0) << "he did strike";
    EXPECT_EQ(r.field("Game Manager", "GameManager", "gm_state"), "Game");
}

// Blows on a side at its floor lower its health for a frame before the round
// lifts it back: its bar showed the lower health until the next hit.
TEST(TrainingScenario, EachBarShowsItsHealthWhenTheRoundHoldsItAtItsFloor) {
    struct Case {
        const char* name;
        std::vector<std::string> args;  // how the side is brought to its floor
        const char* object;
        const char* fighter;  // its type, and the field of the health that fills the bar
        const char* full;
        const char* bar;
        double floor;  // share of the full bar
    };
    std::string punches;
    for (int i = 0; i < 120; ++i) punches += "@" + std::to_string(2 + 0.3 * i) + " tap Z\n";
    const Case cases[] = {
        {"the boss punched",
         {"--input", writeScript("floor.txt", punches)},
         "Boss",
         "BossBehaviour",
         "maxhealth",
         "Interface/Game/Boss Health/Fill",
         0.4},
        {"the fighter standing",
         {"--set", "Training#TrainingSteps.healthFloor=0.95"},
         "Player",
         "CharacterBehaviour",
         "maxHealth",
         "Interface/Game/Player Health/Fill",
         0.95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--scene", "TRAINING", "--seed", "1", "--seconds", "40"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        FightRun r = runFight(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const double health = r.field(c.object, "Health", "health").get<double>();
        const double full = r.field(c.object, c.fighter, c.full).get<double>();
        ASSERT_NEAR(health, c.floor * full, 0.01) << "the blows never brought it to its floor";
        EXPECT_NEAR(r.field(c.bar, "UIImage", "fillAmount").get<double>(), health / full, 1e-4);
    }
}

}  // namespace
