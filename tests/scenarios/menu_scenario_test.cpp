// The way into the game on the real content, played headless through the
// command line: start-up, the menu by keys, the tutorial, a won fight back
// to the menu, and the chosen character remembered by the next run.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fight_run.h"

namespace {

const std::vector<std::string> kStartUp = {"INTRO", "LOADING", "BRAMBLEFORGE", "MAIN MENU"};

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The menu's characters, in order, as the content gives them.
std::vector<std::string> characters() {
    const auto scene = nlohmann::json::parse(
        readText(std::string(BOSSBRAWL_SOURCE_CONTENT) + "/scenes/MAIN MENU.json"));
    for (const auto& o : scene["objects"])
        if (o.value("name", "") == "Menu") {
            std::vector<std::string> names;
            for (const auto& c : o["components"]["MenuManager"]["characters"])
                names.push_back(c["name"]);
            return names;
        }
    return {};
}

TEST(MenuScenario, AFreshStartRunsIntroLoadingLogoAndMainMenu) {
    clearRunData();
    FightRun r = runFight({"--seconds", "12"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(sceneNames(r), kStartUp) << r.out;
    EXPECT_TRUE(r.errors().empty()) << joined(r.errors());
    // The logo lasts 5 s (300 frames) before the menu.
    const auto scenes = r.scenes();
    ASSERT_EQ(scenes.size(), 4u);
    EXPECT_EQ(scenes[3].frame - scenes[2].frame, 300u);
    EXPECT_EQ(r.field("Menu", "MenuManager", "current_char_position"), 0)
        << "nothing stored: the first";
    EXPECT_TRUE(r.active("Menu/Main Panel")) << "the intro has finished";
    EXPECT_FALSE(r.active("Menu/Intro"));
    EXPECT_EQ(r.field("Loading Manager", "LoadingManager", "levelname"), characters().at(0));
}

TEST(MenuScenario, PickingTheSecondCharacterByKeysAndPlayingReachesItsFightThroughTheTutorial) {
    clearRunData();
    const auto names = characters();
    ASSERT_FALSE(names.empty());
    // With one boss on the roster so far, the road is the same with the first.
    const int pick = names.size() > 1 ? 1 : 0;
    std::string script =
        "@10.5 tap Down\n"     // the intro is over: Play -> Characters
        "@10.7 tap Return\n";  // the character panel, the selected (first) card focused
    for (int i = 0; i < pick; ++i) script += "@11." + std::to_string(i + 1) + " tap Down\n";
    script +=
        "@11.6 tap Return\n"  // select it
        "@12.0 tap Right\n"   // over to FIGHT!
        "@12.2 tap Return\n"  // the play sequence: 4.11 s to the loading screen
        // The tutorial: every punch, the block, then the kick combo, then Train.
        "@18.0 tap M\n@18.3 tap X\n@18.6 tap Space\n@18.9 tap Z\n@19.2 tap N\n"
        "@19.5 tap Z\n@19.8 tap X\n@20.1 tap N\n@20.6 tap Return\n"
        // The training round: its four steps skipped, and a last press to end it.
        "@24.0 tap Return\n@24.3 tap Return\n@24.6 tap Return\n@24.9 tap Return\n"
        "@25.2 tap Return\n";
    FightRun r = runFight({"--seconds", "28", "--input", writeScript("keys.txt", script)});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> road = kStartUp;
    for (const char* s : {"LOADING", "TUTORIAL", "LOADING", "TRAINING", "LOADING"})
        road.push_back(s);
    road.push_back("GAME " + names[pick]);
    EXPECT_EQ(sceneNames(r), road) << r.out;
    EXPECT_TRUE(r.errors().empty()) << joined(r.errors());
    EXPECT_EQ(r.dump["scene"], "GAME " + names[pick]);
    // Train was pressed after the lesson, not Skip: the lesson is stored as done.
    const auto stored =
        nlohmann::json::parse(readText((runDataDir() / "settings.json").string()), nullptr, false);
    EXPECT_EQ(stored.value("TutorialDone", 0), 1) << stored.dump();
}

TEST(MenuScenario, WinningAFightReturnsToTheMenuByItsButton) {
    // The won fight's punches (its lines by frame number), then the end panel's Menu button.
    std::istringstream fight(readText(std::string(BOSSBRAWL_TEST_DATA) + "/fight_no_fatality.txt"));
    std::string script;
    for (std::string line; std::getline(fight, line);)
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])) &&
            std::stoi(line) < 2400)
            script += line + "\n";
    script += "@40 click \"Interface/End Panel/Menu\"\n";
    FightRun r =
        runFight({"--scene", "GAME GRUMBOLT", "--seed", "1", "--seconds", "44", "--set",
                  "Boss#Health.health=6", "--set", "Boss#BossBehaviour.health_resurrection=3",
                  "--input", writeScript("win.txt", script)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(sceneNames(r), (std::vector<std::string>{"GAME GRUMBOLT", "LOADING", "MAIN MENU"}))
        << r.out;
    EXPECT_TRUE(r.errors().empty()) << joined(r.errors());
    EXPECT_EQ(r.dump["timeScale"], 1.0);
    // The win asks for an interstitial; the menu start after it asks for none.
    EXPECT_EQ(interstitialShowings(r), std::vector<std::string>{"GAME GRUMBOLT"}) << r.out;
}

// The ways back from a fight, by keys alone: the pause panel's and the
// game-over screen's Menu buttons.
TEST(MenuScenario, ThePausePanelAndTheGameOverScreenLeadBackToTheMenuByKeys) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string script;
        std::vector<std::string> road;
    };
    const Case cases[] = {
        {"pause panel",
         {"--seconds", "6"},
         "@3 tap Escape\n@3.5 tap Down\n@3.6 tap Down\n@3.8 tap Return\n",  // past Settings
         {"GAME GRUMBOLT", "LOADING", "MAIN MENU"}},
        {"game over",
         {"--seconds", "150", "--set", "Player#Health.health=20"},
         "@140 tap Down\n@140.5 tap Return\n",
         {"GAME GRUMBOLT", "LOADING", "GAME OVER", "LOADING", "MAIN MENU"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--scene", "GAME GRUMBOLT",
                                         "--seed",  "1",
                                         "--input", writeScript("back.txt", c.script)};
        args.insert(args.end(), c.args.begin(), c.args.end());
        FightRun r = runFight(args);
        ASSERT_EQ(r.status, 0) << c.name << r.err;
        EXPECT_EQ(sceneNames(r), c.road) << c.name << r.out;
        EXPECT_TRUE(r.errors().empty()) << c.name << joined(r.errors());
    }
}

TEST(MenuScenario, ASecondRunWithTheSameDataFolderStartsWithTheChosenCharacter) {
    clearRunData();
    const auto names = characters();
    if (names.size() < 2)
        GTEST_SKIP() << "needs two characters on the roster; it has " << names.size();
    const std::string card = "Menu/Characters/Roster/Cards/" + names[1];
    FightRun first = runFight({"--scene", "MAIN MENU", "--seconds", "5", "--input",
                               writeScript("choose.txt",
                                           "@3 click \"Menu/Main Panel/Characters\"\n"
                                           "@3.5 click \"" +
                                               card + "\"\n")});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.field("Menu", "MenuManager", "current_char_position"), 1) << first.out;

    FightRun next =
        runFight({"--scene", "MAIN MENU", "--seconds", "1"});  // same test, same data folder
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.field("Menu", "MenuManager", "current_char_position"), 1);
    EXPECT_EQ(next.field("Menu/Name", "UIText", "text"), names[1]);
    EXPECT_EQ(next.field("Loading Manager", "LoadingManager", "levelname"), names[1]);
}

// A replay once wrote into the player's settings: the recording's character
// choice became the player's own, and a Controls change in it would have
// saved the recording's keys. It plays on a private copy and saves nothing.
TEST(MenuScenario, AReplayLeavesThePlayersSettingsAsTheyWere) {
    const auto names = characters();
    ASSERT_GE(names.size(), 2u);
    const std::string page = "Settings/Box/Pages/Controls/Controls";
    struct Case {
        const char* name;
        const char* seconds;
        std::string script;
        const char* key;  // what the recorded run stored
        int value;
        std::string path, type, field, shown;  // the change in the replayed world
    };
    const Case cases[] = {
        {"character", "5",
         "@3 click \"Menu/Main Panel/Characters\"\n"
         "@3.5 click \"Menu/Characters/Roster/Cards/" +
             names[1] + "\"\n",
         "Character", 1, "Menu/Name", "UIText", "text", names[1]},
        {"controls", "11.5",
         "@10.2 call Menu#SettingsOpener.Open\n"
         "@10.5 call Settings#SettingsPanel.ShowPage \"Controls\"\n"
         "@10.6 click \"" +
             page + "/Heading/More\"\n@10.7 click \"" + page + "/Fight/Block/Key\"\n@11 tap Z\n",
         "key.Block", 29, page + "/Fight/Block/Key/Text", "UIText", "text", "Z"},
    };
    const std::string players = "{\"Character\": 0, \"music_volume\": 70}\n";
    const auto settingsFile = runDataDir() / "settings.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearRunData();
        const std::string recording =
            (runDataDir().parent_path() / (std::string(c.name) + ".rec")).string();
        FightRun recorded =
            runFight({"--scene", "MAIN MENU", "--seconds", c.seconds, "--input",
                      writeScript(std::string(c.name) + ".txt", c.script), "--record", recording});
        ASSERT_EQ(recorded.status, 0) << recorded.err;
        const auto stored = nlohmann::json::parse(readText(settingsFile.string()), nullptr, false);
        ASSERT_EQ(stored.value(c.key, -1), c.value) << "the recorded run keeps its change";

        // The player's own settings since.
        clearRunData();
        std::filesystem::create_directories(runDataDir());
        std::ofstream(settingsFile) << players;
        FightRun replayed = runFight({"--replay", recording});
        ASSERT_EQ(replayed.status, 0) << replayed.err;
        EXPECT_EQ(replayed.field(c.path, c.type, c.field), c.shown) << "the replay made the change";
        EXPECT_EQ(readText(settingsFile.string()), players) << "but kept it to itself";
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(runDataDir()))
            files.push_back(e.path().filename().string());
        EXPECT_EQ(files, std::vector<std::string>{"settings.json"});
    }
}

}  // namespace
