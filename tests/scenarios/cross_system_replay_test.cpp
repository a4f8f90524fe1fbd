// A fight recorded on one system replays on the other to the same end state,
// byte for byte: the built game against the game under test (the Windows
// build under Wine when BOSSBRAWL_TEST_GAME is set, else the built game
// again). Each boss, the shooter and a might level, recorded on each side.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fight_run.h"
#include "support/game_command.h"

namespace {

struct Recorded {
    const char* name;
    std::vector<std::string> args;
    std::string script;  // input script text, or none
};

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Might taps, Z and X in turn seven times a second, then the strike.
std::string mightTaps() {
    std::string script;
    int i = 0;
    for (double t = 2.6; t < 8; t += 1.0 / 7, ++i)
        script += "@" + std::to_string(t) + " tap " + (i % 2 ? "X" : "Z") + "\n";
    return script + "@8 down Space\n";
}

const Recorded kFights[] = {
    {"GRUMBOLT", {"--scene", "GAME GRUMBOLT", "--seed", "4", "--bot", "good", "--seconds", "75"}, ""},
    {"FLAMBINI", {"--scene", "GAME FLAMBINI", "--seed", "5", "--bot", "good", "--seconds", "100"}, ""},
    {"KALDERA", {"--scene", "GAME KALDERA", "--seed", "6", "--bot", "masher", "--seconds", "65"}, ""},
    {"SHOOTER", {"--scene", "GAME SHOOTOUT", "--seed", "7", "--bot", "masher", "--seconds", "45"}, ""},
    {"MIGHT", {"--scene", "MIGHT PLANK", "--seed", "8", "--seconds", "14"}, mightTaps()},
};

// Records `fight` with `recorder`, replays it with `player`; both end dumps.
std::pair<std::string, std::string> recordAndReplay(const Recorded& fight,
                                                    const std::string& recorder,
                                                    const std::string& player) {
    std::vector<std::string> args = fight.args;
    if (!fight.script.empty())
        args.insert(args.end(), {"--input", writeScript("taps.txt", fight.script)});
    const auto recording = runDataDir().parent_path() / "fight.rec";
    args.insert(args.end(), {"--record", recording.string()});
    clearRunData();
    FightRun recorded = runFight(args, "", recorder);
    EXPECT_EQ(recorded.status, 0) << recorded.err;
    EXPECT_TRUE(recorded.errors().empty()) << joined(recorded.errors());
    const std::string recordedDump = readText(recorded.dir / "end.json");
    clearRunData();
    FightRun replayed = runFight({"--replay", recording.string()}, "", player);
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    return {recordedDump, readText(replayed.dir / "end.json")};
}

class CrossSystemReplay : public ::testing::TestWithParam<Recorded> {};

TEST_P(CrossSystemReplay, EndsInTheRecordedStateOnTheOtherSystem) {
    const std::string native = BOSSBRAWL_BINARY;
    const std::string other = gameProgram();
    const Recorded& fight = GetParam();
    for (const auto& [recorder, player] : {std::pair{native, other}, std::pair{other, native}}) {
        const auto [recorded, replayed] = recordAndReplay(fight, recorder, player);
        SCOPED_TRACE("recorded by " + recorder + ", replayed by " + player);
        ASSERT_GT(recorded.size(), 1000u) << "no end dump";
        // A fight that drifted by one rounding differs here: a maths
        // function of one system's library in the fight's logic.
        EXPECT_TRUE(recorded == replayed) << "the end dumps differ";
        const auto dump = nlohmann::json::parse(recorded);
        EXPECT_GT(dump["frame"].get<int>(), 600) << "the fight ran";
    }
}

INSTANTIATE_TEST_SUITE_P(Fights, CrossSystemReplay, ::testing::ValuesIn(kFights),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
