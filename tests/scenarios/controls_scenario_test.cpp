// Rebound controls through the command line: the settings file moves the
// high left punch to P, and the fight, a bad stored value and a replay
// follow it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fight_run.h"

namespace {

// The fight is live at frame 108; a punch at 120 is still playing at 130.
const std::vector<std::string> kRun = {"--scene", "GAME GRUMBOLT", "--seed",
                                       "1",       "--frames",      "130"};

std::vector<std::string> controlsArgs(const std::string& script,
                                      std::vector<std::string> extra = {}) {
    extra.insert(extra.end(), kRun.begin(), kRun.end());
    extra.insert(extra.end(), {"--input", script});
    return extra;
}

void storeSettings(const std::string& json) {
    clearRunData();
    std::filesystem::create_directories(runDataDir());
    std::ofstream(runDataDir() / "settings.json") << json;
}

struct PressCase {
    const char* name;
    const char* settings;  // the file before the run
    const char* key;       // tapped at frame 120
    bool punches;
    const char* logLine;  // "" for none
    friend void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }
};

class ReboundPunch : public ::testing::TestWithParam<PressCase> {};

TEST_P(ReboundPunch, TheStoredBindingDecidesWhichKeyPunches) {
    const PressCase& c = GetParam();
    storeSettings(c.settings);
    FightRun r =
        runFight(controlsArgs(writeScript("tap.txt", std::string("120 tap ") + c.key + "\n")));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.field("Player", "CharacterBehaviour", "playerState"), c.punches ? "Attack" : "Idle")
        << r.out;
    if (*c.logLine) {
        EXPECT_NE(r.out.find(c.logLine), std::string::npos) << r.out;
        EXPECT_EQ(r.errors().size(), 1u) << "one line for the bad value, nothing else";
    } else {
        EXPECT_TRUE(r.errors().empty()) << r.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReboundPunch,
    ::testing::Values(
        PressCase{"DefaultZ", "{}", "Z", true, ""},
        PressCase{"ReboundP", R"({"key.PunchHighLeft": 19})", "P", true, ""},
        PressCase{"ZAfterTheRebind", R"({"key.PunchHighLeft": 19})", "Z", false, ""},
        PressCase{"BadValueBackToZ", R"({"key.PunchHighLeft": 999})", "Z", true,
                  "settings: key.PunchHighLeft = 999 is not a key; Punch high left is back on Z"},
        PressCase{"PadButtonRebound", R"({"pad.PunchHighLeft": 4})", "PadBack", true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReboundReplay, AReplayPlaysWithTheRecordedBindingsNotThePlayersOwn) {
    storeSettings(R"({"key.PunchHighLeft": 19})");
    const std::string recording = (runDataDir().parent_path() / "rebound.jsonl").string();
    FightRun recorded =
        runFight(controlsArgs(writeScript("tap.txt", "120 tap P\n"), {"--record", recording}));
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    ASSERT_EQ(recorded.field("Player", "CharacterBehaviour", "playerState"), "Attack");

    storeSettings("{}");  // the player has since gone back to Z
    FightRun replayed = runFight({"--replay", recording});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.field("Player", "CharacterBehaviour", "playerState"), "Attack");
    // The same world at the end, but for the settings file each run had.
    nlohmann::json a = recorded.dump, b = replayed.dump;
    a.erase("settings");
    b.erase("settings");
    EXPECT_TRUE(a == b) << "the replay ended elsewhere (see " << replayed.dir << ")";
}

}  // namespace
