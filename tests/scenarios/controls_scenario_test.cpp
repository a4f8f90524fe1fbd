// Rebound controls through the command line: the settings file moves the
// high left punch to P, and the fight, a bad stored value and a replay
// follow it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fight_run.h"

namespace controlsscenario {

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
                  "settings: key.PunchHighLeft = 999 is not a key; High left punch is back on Z"},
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

nlohmann::json storedSettings() {
    std::ifstream in(runDataDir() / "settings.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

const std::string kPage = "Settings/Box/Pages/Controls/Controls";

// The Controls page of the panel over the main menu: the block's key is
// chosen (on the list's second page) and Z pressed, which the high left
// punch had; then the defaults.
TEST(ControlsPage, APressOnTheDialogSwapsAKeyInUseAndTheResetUndoesIt) {
    clearRunData();
    const std::string open =
        "@10.2 call Menu#SettingsOpener.Open\n"
        "@10.5 call Settings#SettingsPanel.ShowPage \"Controls\"\n"
        "@10.6 click \"" +
        kPage + "/Heading/More\"\n" + "@10.7 click \"" + kPage + "/Fight/Block/Key\"\n";
    FightRun r = runFight({"--scene", "MAIN MENU", "--seconds", "11.5", "--input",
                           writeScript("bind.txt", open + "@11 tap Z\n")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.errors().empty()) << r.out;
    EXPECT_NE(r.out.find("controls: Z WAS HIGH LEFT PUNCH'S: SWAPPED, IT IS ON SPACE NOW"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.field(kPage + "/Fight/Block/Key/Text", "UIText", "text"), "Z");
    EXPECT_EQ(r.field(kPage + "/Fight/PunchHighLeft/Key/Text", "UIText", "text"), "SPACE");
    EXPECT_FALSE(r.active(kPage + "/Dialog")) << "the dialog closes on the press";
    const nlohmann::json kept = storedSettings();
    EXPECT_EQ(kept.value("key.Block", -1), 29);          // Z
    EXPECT_EQ(kept.value("key.PunchHighLeft", -1), 44);  // Space

    // Escape while it waits is the answer too (any key may be wanted; the
    // pause had it and takes the block's Z), and the panel stays open.
    FightRun esc = runFight({"--scene", "MAIN MENU", "--seconds", "11.5", "--input",
                             writeScript("esc.txt", open + "@11 tap Escape\n")});
    ASSERT_EQ(esc.status, 0) << esc.err;
    EXPECT_NE(esc.out.find("controls: ESCAPE WAS PAUSE'S: SWAPPED, IT IS ON Z NOW"),
              std::string::npos)
        << esc.out;
    EXPECT_EQ(esc.field(kPage + "/Fight/Block/Key/Text", "UIText", "text"), "ESCAPE");
    EXPECT_TRUE(esc.dump["objects"].contains("Settings")) << "Escape went to the dialog alone";

    FightRun reset = runFight(
        {"--scene", "MAIN MENU", "--seconds", "11", "--input",
         writeScript("reset.txt",
                     "@10.2 call Menu#SettingsOpener.Open\n"
                     "@10.5 call Settings#SettingsPanel.ShowPage \"Controls\"\n"
                     "@10.7 click \"" +
                         kPage + "/Reset\"\n" + "@10.8 click \"" + kPage + "/Heading/Menus\"\n")});
    ASSERT_EQ(reset.status, 0) << reset.err;
    EXPECT_EQ(reset.field(kPage + "/Fight/Block/Key/Text", "UIText", "text"), "SPACE");
    // One list at a time: the menus' in place of the fight's.
    EXPECT_TRUE(reset.active(kPage + "/Menu"));
    EXPECT_FALSE(reset.active(kPage + "/Fight"));
    EXPECT_EQ(reset.field(kPage + "/Menu/MenuConfirm/Key/Text", "UIText", "text"), "RETURN +1");
    // items() walks the object in place, so the file's contents must outlive the loop.
    const nlohmann::json afterReset = storedSettings();
    for (const auto& [key, value] : afterReset.items())
        EXPECT_FALSE(key.starts_with("key.") || key.starts_with("pad.")) << key << " is left";
}

// A punch moved to F11 (or off it) once left the page silent about the
// window's fullscreen key, which the punch takes while it has it. In another
// language the notes and the keys' names are its own (letters and F-keys
// stay as they are).
TEST(ControlsPage, ItSaysWhichWindowKeyABindingTakesOrGivesBack) {
    struct Case {
        const char* what;
        const char* settings;
        const char* press;  // "" to open the page only
        const char* status;
        const char* blockKey;  // the block's key as its row shows it
    };
    const Case cases[] = {
        {"bound to F11", "{}", "F11", "HIGH LEFT PUNCH: F11 (NOT FULLSCREEN NOW)", "SPACE"},
        {"moved off F12", R"({"key.PunchHighLeft": 69})", "P",
         "HIGH LEFT PUNCH: P (F12 IS SCREENSHOT AGAIN)", "SPACE"},
        {"on F3 when the page opens", R"({"key.PunchHighLeft": 60})", "",
         "F3 IS HIGH LEFT PUNCH'S, NOT FRAME TIMES", "SPACE"},
        {"in German, on F3", R"({"language": "de", "key.PunchHighLeft": 60})", "",
         "F3: HOHER LINKER SCHLAG, NICHT BILDZEITEN", "LEERTASTE"},
        {"in Russian, bound to F11", R"({"language": "ru"})", "F11",
         "ВЕРХНИЙ ЛЕВЫЙ: F11 (УЖЕ НЕ ПОЛНЫЙ ЭКРАН)", "ПРОБЕЛ"},
        {"in Russian, swapped with the pause", R"({"language": "ru", "key.PunchHighLeft": 69})",
         "Escape", "ESC БЫЛА У «ПАУЗА»: ОБМЕН, ТЕПЕРЬ НА F12", "ПРОБЕЛ"},
    };
    for (const auto& c : cases) {
        storeSettings(c.settings);
        std::string script =
            "@10.2 call Menu#SettingsOpener.Open\n"
            "@10.5 call Settings#SettingsPanel.ShowPage \"Controls\"\n";
        if (*c.press)
            script +=
                "@10.7 click \"" + kPage + "/Fight/PunchHighLeft/Key\"\n@11 tap " + c.press + "\n";
        FightRun r = runFight({"--scene", "MAIN MENU", "--seconds", "11.5", "--input",
                               writeScript("window_key.txt", script)});
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.err;
        EXPECT_EQ(r.field(kPage + "/Status", "UIText", "text"), c.status) << c.what;
        EXPECT_EQ(r.field(kPage + "/Fight/Block/Key/Text", "UIText", "text"), c.blockKey) << c.what;
    }
}

// The touch layout reaches the fight's own buttons.
TEST(TouchLayoutScenario, TheFightsButtonsFollowTheStoredLayout) {
    storeSettings(R"({"touch_left_handed": 1, "touch_size": 150})");
    FightRun r = runFight({"--scene", "GAME GRUMBOLT", "--seed", "1", "--frames", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string block = "Interface/Game/Controls/SpaceBar";
    EXPECT_EQ(r.field(block, "UIRect", "anchorMin"), nlohmann::json::array({1.0, 0.0}));
    EXPECT_EQ(r.field(block, "UIRect", "anchoredPosition"), nlohmann::json::array({-187.5, 210.0}));
    EXPECT_EQ(r.field(block, "UIRect", "size"), nlohmann::json::array({345.0, 345.0}));
    EXPECT_EQ(r.field("Interface/Game/Controls/Rage Button", "UIRect", "anchorMin"),
              nlohmann::json::array({0.0, 0.0}))
        << "the rage button makes way on the left";
}

}  // namespace controlsscenario
