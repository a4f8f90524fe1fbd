// The settings panel on the real content, by keys alone: opened from the
// main menu and from the fight's and the might match's pause panels, a value changed there and kept
// in the settings file, and Escape closing the panel over a fight that stays
// paused.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fight_run.h"

namespace {

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

nlohmann::json storedSettings() {
    std::ifstream in(runDataDir() / "settings.json");
    std::stringstream s;
    s << in.rdbuf();
    return nlohmann::json::parse(s.str(), nullptr, false);
}

TEST(SettingsScenario, ThePanelOpensByKeysFromTheMenuAndEachPausePanelAndKeepsAChange) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string script;
        const char* pausePanel;  // nullptr: Escape does not close the panel before the end
    };
    // On the panel the keys start on the music's value: Left to its <, Return lowers it.
    const Case cases[] = {
        {"main menu",
         {"--scene", "MAIN MENU", "--seconds", "12"},
         "@10.5 tap Down\n@10.6 tap Down\n@10.8 tap Return\n"  // Play, Characters, Settings
         "@11.2 tap Left\n@11.4 tap Return\n",
         nullptr},
        {"pause panel",
         {"--scene", "GAME GRUMBOLT", "--seconds", "6"},
         "@3 tap Escape\n@3.5 tap Down\n@3.8 tap Return\n"  // pause, Resume, Settings
         "@4.2 tap Left\n@4.4 tap Return\n@5 tap Escape\n",
         "Interface/Pause Panel"},
        {"might pause panel",
         {"--scene", "MIGHT PLANK", "--seconds", "8"},
         "@5 tap Escape\n@5.5 tap Down\n@5.8 tap Return\n"
         "@6.2 tap Left\n@6.4 tap Return\n@7 tap Escape\n",
         "Interface/Pause"},
    };
    for (const auto& c : cases) {
        clearRunData();
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--input", writeScript("settings.txt", c.script)});
        FightRun r = runFight(args);
        ASSERT_EQ(r.status, 0) << c.name << r.err;
        EXPECT_TRUE(r.errors().empty()) << c.name << r.out;
        EXPECT_EQ(count(r.out, "settings opened"), 1) << c.name << r.out;
        EXPECT_EQ(r.dump["settings"].value("music_volume", -1), 90) << c.name;
        EXPECT_EQ(storedSettings().value("music_volume", -1), 90) << c.name << " is kept";
        EXPECT_EQ(r.dump["objects"].contains("Settings"), c.pausePanel == nullptr) << c.name;
        if (c.pausePanel) {
            EXPECT_EQ(count(r.out, "settings closed"), 1) << c.name;
            // Escape closed the panel only: the fight beneath is still paused.
            EXPECT_EQ(r.dump["timeScale"], 0.0) << c.name;
            EXPECT_TRUE(r.active(c.pausePanel)) << c.name;
        }
    }
}

}  // namespace
