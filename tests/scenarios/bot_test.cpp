// The bot players on GRUMBOLT's fight (and the shooter's): each style plays
// as it says, and a bot's presses reach the fight the way a player's do.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "fight_run.h"

namespace {

TEST(BotPlayer, EachStyleEndsTheFightTheWayItPlays) {
    struct Case {
        const char* scene;
        const char* bot;
        const char* end;  // the start of its "bot:" line; "" for none within the run
        bool fatality;
    };
    const Case cases[] = {
        {"GAME GRUMBOLT", "idle", "bot: lost", false},
        {"GAME GRUMBOLT", "masher", "bot: won", false},
        {"GAME GRUMBOLT", "blocker", "", false},  // all guard: neither side falls in two minutes
        {"GAME GRUMBOLT", "good", "bot: won", true},
        // The shooter is no punching fighter: its death is a loss all the same.
        {"GAME SHOOTOUT", "idle", "bot: lost", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + ", " + c.bot);
        FightRun r =
            runFight({"--scene", c.scene, "--seed", "1", "--bot", c.bot, "--seconds", "120"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.errors().empty()) << r.out;
        const auto at = r.out.find("log: bot: ");
        if (*c.end == '\0') {
            EXPECT_EQ(at, std::string::npos) << r.out;
            continue;
        }
        ASSERT_NE(at, std::string::npos) << r.out;
        EXPECT_EQ(r.out.compare(at + 5, std::string(c.end).size(), c.end), 0) << r.out.substr(at);
        if (c.fatality) {
            // The code was entered in time: the finish-him clock stopped short.
            EXPECT_LT(r.field("Game Manager", "GameManager", "currentTimeFatality").get<double>(),
                      r.field("Game Manager", "GameManager", "timeFatality").get<double>());
        }
    }
}

TEST(BotPlayer, WithReplayAnotherFightFollowsEachEnd) {
    // After a loss, from the game-over screen; after a win, from the end panel.
    FightRun lost = runFight({"--scene", "GAME GRUMBOLT", "--seed", "2", "--bot", "idle",
                              "--bot-replay", "--seconds", "200"});
    ASSERT_EQ(lost.status, 0) << lost.err;
    std::vector<std::string> scenes;
    for (const auto& s : lost.scenes()) scenes.push_back(s.scene);
    ASSERT_GE(scenes.size(), 5u) << lost.out;
    EXPECT_EQ(scenes[2], "GAME OVER");
    EXPECT_EQ(scenes[4], "GAME GRUMBOLT") << "Replay was pressed on the game-over screen";

    FightRun won = runFight({"--scene", "GAME GRUMBOLT", "--seed", "1", "--bot", "good",
                             "--bot-replay", "--seconds", "180"});
    ASSERT_EQ(won.status, 0) << won.err;
    int ends = 0;
    for (auto at = won.out.find("log: bot: won"); at != std::string::npos;
         at = won.out.find("log: bot: won", at + 1))
        ++ends;
    EXPECT_GE(ends, 2) << "a second fight followed the first win" << won.out;
}

// Over seeds 1 to 20, reading the boss beats mashing: the good bot wins
// nearly every fight on every boss, and sooner than the masher; the masher
// wins at most half on FLAMBINI and a fifth on KALDERA (the README's roster table).
TEST(BotPlayer, ReadingTheBossBeatsMashingOnEveryBoss) {
    struct Figures {
        int won = 0;
        double seconds = 0;  // mean of the won fights; 0 with none
    };
    const auto play = [](const char* boss, const char* bot) {
        FightRun r = runHeadless({"--scene", std::string("GAME ") + boss, "--bot", bot, "--seeds",
                                  "1-20", "--jobs", "2", "--seconds", "150"});
        EXPECT_EQ(r.status, 0) << r.err;
        Figures f;
        const std::regex won(R"(seed [0-9]+: won after ([0-9.]+) s)");
        for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), won);
             it != std::sregex_iterator(); ++it) {
            ++f.won;
            f.seconds += std::stod((*it)[1]);
        }
        if (f.won > 0) f.seconds /= f.won;
        return f;
    };
    struct Case {
        const char* boss;
        int masherWinsAtMost;  // of 20
    };
    for (const Case c : {Case{"GRUMBOLT", 20}, Case{"FLAMBINI", 10}, Case{"KALDERA", 4}}) {
        SCOPED_TRACE(c.boss);
        const Figures good = play(c.boss, "good");
        const Figures masher = play(c.boss, "masher");
        EXPECT_GE(good.won, 18);
        EXPECT_LE(masher.won, c.masherWinsAtMost);
        if (masher.won > 0) {
            EXPECT_LT(good.seconds, masher.seconds) << "mashing wins sooner";
        }
    }
}

// A bot's presses are not on the tape: its recording once replayed a fight
// with nobody at the keys (the bot won, the replay ended in GAME OVER).
TEST(BotPlayer, ARecordedBotFightReplaysToTheSameEnd) {
    FightRun recorded = runFight({"--scene", "GAME GRUMBOLT", "--seed", "3", "--bot", "good",
                                  "--bot-replay", "--seconds", "100", "--record", "bot.rec"});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    ASSERT_NE(recorded.out.find("log: bot: won"), std::string::npos) << recorded.out;
    FightRun replayed = runFight({"--replay", (recorded.dir / "bot.rec").string()});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(sceneNames(replayed), sceneNames(recorded));
    EXPECT_EQ(replayed.out, recorded.out) << "the same bot lines, scenes and log";
    EXPECT_EQ(replayed.dump, recorded.dump);
}

// The good bot spends a full rage bar and fights on while it runs (it kept
// pressing the rage key instead): in GRUMBOLT's fight its rage's guns fire.
TEST(BotPlayer, TheGoodBotFightsOnThroughItsRage) {
    FightRun r = runFight({"--scene", "GAME GRUMBOLT", "--seed", "1", "--bot", "good", "--frames",
                           "2400", "--dump-every", "20"});
    ASSERT_EQ(r.status, 0) << r.err;
    int inRage = 0;
    int firing = 0;
    // Sampled three times a second: once a second could fall on the frames in
    // which the boss lies down between his rises, when nothing is worth firing at.
    for (int frame = 20; frame <= 2400; frame += 20) {
        std::ifstream in(r.dir / ("end." + std::to_string(frame) + ".json"));
        const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
        if (dump.is_discarded() || !dump["objects"].contains("Player")) continue;
        const nlohmann::json& player = dump["objects"]["Player"]["components"];
        if (!player["CharacterBehaviour"]["Rage"].get<bool>()) continue;
        ++inRage;
        const nlohmann::json& gun = player["ShootBehaviour"];
        firing += gun["shoot_left"] == "shoot" || gun["shoot_right"] == "shoot";
    }
    ASSERT_GE(inRage, 12) << "the bot's rage ran for five seconds";
    EXPECT_GE(firing, 2) << "the bot stood idle through its rage";
}

TEST(BotPlayer, AnUnknownStyleIsRefusedWithTheNames) {
    FightRun r = runFight({"--scene", "GAME GRUMBOLT", "--bot", "ninja"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("'ninja' is not one of idle, masher, blocker, good"), std::string::npos)
        << r.err;
}

}  // namespace
