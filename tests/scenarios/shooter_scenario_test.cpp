// The shooter mode on the real content, headless through the command line:
// from its menu into the shooting fight, played to a win and to a game over
// (and the replay that brings the same fight back).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "fight_run.h"

namespace {

const std::string kMenu = "SHOOTER MENU";
const std::string kFight = "GAME SHOOTOUT";

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += "\n  " + l;
    return all;
}

nlohmann::json DumpAt(const FightRun& r, int frame) {
    std::ifstream in(r.dir / ("end." + std::to_string(frame) + ".json"));
    return nlohmann::json::parse(in, nullptr, false);
}

const nlohmann::json& Component(const nlohmann::json& dump, const char* path, const char* type) {
    return dump["objects"][path]["components"][type];
}

// Play from the menu (the fight is live from about 3.9 s), then a volley:
// the left and the right shot in turn, each side every 0.5 s.
std::string PlayAndShoot(double until) {
    std::string script = "@2 click \"Shooter Menu/Buttons/Play\"\n";
    int k = 0;
    for (double t = 4.0; t < until; t += 0.25, ++k)
        script += "@" + std::to_string(t) + " tap " + (k % 2 == 0 ? "Z" : "M") + "\n";
    return script;
}

TEST(ShooterScenario, TheMainMenusShooterButtonLeadsToTheShooterMenuAndItsBackButtonReturns) {
    clearRunData();
    const std::string script = writeScript("menu.txt",
                                           "@6 click \"Menu/Main Panel/Shooter\"\n"
                                           "@10 click \"Shooter Menu/Buttons/Back\"\n");
    FightRun r = runFight({"--scene", "MAIN MENU", "--seconds", "12", "--input", script});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(sceneNames(r),
              (std::vector<std::string>{"MAIN MENU", "LOADING", kMenu, "LOADING", "MAIN MENU"}))
        << r.out;
    EXPECT_TRUE(r.errors().empty()) << joined(r.errors());
}

TEST(ShooterScenario, FromTheMenuTheShotsBeatTheBossThroughBothRisesToAWin) {
    std::string script = PlayAndShoot(40);
    // The shots alone would take a minute and a half: the boss is worn down as well.
    for (int t = 5; t < 30; t += 2)
        script += "@" + std::to_string(t) + " call Boss#Health.Damage 20\n";
    FightRun win = runFight({"--scene", kMenu, "--seed", "1", "--seconds", "40", "--dump-at", "290",
                             "--input", writeScript("win.txt", script)});
    ASSERT_EQ(win.status, 0) << win.err;
    EXPECT_EQ(sceneNames(win), (std::vector<std::string>{kMenu, "LOADING", kFight})) << win.out;
    EXPECT_TRUE(win.errors().empty()) << joined(win.errors());

    // Before the first wearing-down call (@5, frame 300) only shots have hit:
    // the shooter's own damage, 1.2 each, and the shooter never left Idle.
    const nlohmann::json early = DumpAt(win, 290);
    ASSERT_FALSE(early.is_discarded());
    EXPECT_EQ(Component(early, "Player", "CharacterShooter")["enabled"], true);
    EXPECT_EQ(Component(early, "Player", "CharacterShooter")["playerState"], "Idle");
    const double health = Component(early, "Boss", "Health")["health"].get<double>();
    EXPECT_NEAR(health, 100.0 - 4 * 1.2, 1e-3) << "the four shots from @4 to @4.75 hit";
    // Each shot's spark and tracer head sit where it lands, on the boss where he stands.
    const double bossX = early["objects"]["Boss"]["position"][0].get<double>();
    for (const char* side : {"Left", "Right"}) {
        const nlohmann::json& spark = early["objects"][std::string("Player/Impact ") + side];
        const nlohmann::json& tracer = early["objects"][std::string("Player/Tracer ") + side];
        EXPECT_NEAR(spark["position"][0].get<double>(), bossX, 1.0) << side;
        const double dx = spark["position"][0].get<double>() - tracer["position"][0].get<double>();
        const double dy = spark["position"][1].get<double>() - tracer["position"][1].get<double>();
        EXPECT_NEAR(tracer["rotation"][2].get<double>(), std::atan2(dy, dx) * 180 / M_PI, 0.1)
            << side;
    }

    // Beaten, the boss waits out the finish-him time; the plain win follows.
    EXPECT_EQ(win.field("Game Manager", "GameManager", "gm_state"), "Gameover");
    EXPECT_EQ(win.field("Boss", "Health", "health"), 0.0);
    EXPECT_TRUE(win.active("Interface/Banners/You Win"));
    EXPECT_TRUE(win.active("Interface/End Panel"));
    EXPECT_GT(win.field("Player", "Health", "health").get<double>(), 0.0);
    EXPECT_EQ(win.field("Player", "CharacterShooter", "enabled"), false) << "held still by the win";
    EXPECT_EQ(interstitialShowings(win), std::vector<std::string>{kFight}) << win.out;
}

TEST(ShooterScenario, TheShootersDeathEndsInTheGameOverScreenAndItsReplayBringsTheFightBack) {
    const std::string script = writeScript("lose.txt",
                                           "@2 click \"Shooter Menu/Buttons/Play\"\n"
                                           "@4.5 tap Z\n"
                                           "@5 call Player#CharacterShooter.Damage 200\n"
                                           "@12 click Canvas/Buttons/Replay\n");
    FightRun r = runFight({"--scene", kMenu, "--seed", "1", "--seconds", "16", "--dump-at", "302",
                           "--input", script});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(sceneNames(r), (std::vector<std::string>{kMenu, "LOADING", kFight, "LOADING",
                                                       "GAME OVER", "LOADING", kFight}))
        << r.out;
    EXPECT_TRUE(r.errors().empty()) << joined(r.errors());

    // Killed at 5 s: the match heard the shooter's death at its next frame.
    const nlohmann::json dead = DumpAt(r, 302);
    ASSERT_FALSE(dead.is_discarded());
    EXPECT_EQ(Component(dead, "Player", "CharacterShooter")["playerState"], "Death");
    EXPECT_EQ(Component(dead, "Player", "Health")["health"], 0.0);
    EXPECT_EQ(Component(dead, "Game Manager", "GameManager")["gm_state"], "Gameover");

    // The replay is the shooter's fight again, fresh and live.
    EXPECT_EQ(r.dump["scene"], kFight);
    EXPECT_EQ(r.field("Loading Manager", "LoadingManager", "levelname"), "SHOOTOUT");
    EXPECT_EQ(r.field("Game Manager", "GameManager", "gm_state"), "Game");
    EXPECT_EQ(r.field("Player", "CharacterShooter", "enabled"), true);
}

// On a phone the shooter finishes him by touch, as the punching fighter does:
// in the finish-him phase its shot buttons step aside for the punching
// fight's four punch buttons, and tapping the code shown (FLAMBINI's HR HL LR
// LL HR) plays the fatality.
TEST(ShooterScenario, InTheFinishHimPhaseTheTouchPadSpellsTheFatality) {
    const std::string pad = "click \"Interface/Game/Controls/Fatality Pad/";
    std::string script = "120 tap vb:HPLeft\n";  // the one shot that beats him
    int frame = 300;
    for (const char* token : {"HR", "HL", "LR", "LL", "HR"}) {
        script += std::to_string(frame) + " " + pad + token + "\"\n";
        frame += 15;
    }
    FightRun r = runFight({"--scene", kFight, "--seed", "1", "--seconds", "14", "--set",
                           "Boss#Health.health=1", "--set", "Boss#BossBehaviour.resurrection=false",
                           "--dump-at", "110", "--dump-at", "290", "--input",
                           writeScript("fatality.txt", script)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.errors().empty()) << joined(r.errors());

    const char* padPath = "Interface/Game/Controls/Fatality Pad";
    const char* shotsPath = "Interface/Game/Controls/Fight Pad";
    const nlohmann::json fighting = DumpAt(r, 110);
    const nlohmann::json finishHim = DumpAt(r, 290);
    ASSERT_FALSE(fighting.is_discarded() || finishHim.is_discarded());
    EXPECT_FALSE(fighting["objects"][padPath]["active"].get<bool>()) << "no pad while fighting";
    EXPECT_TRUE(fighting["objects"][shotsPath]["active"].get<bool>());
    EXPECT_EQ(Component(finishHim, "Game Manager", "GameManager")["gm_state"], "FinishHim");
    EXPECT_TRUE(finishHim["objects"][padPath]["active"].get<bool>());
    EXPECT_FALSE(finishHim["objects"][shotsPath]["active"].get<bool>()) << "the shots step aside";
    EXPECT_TRUE(finishHim["objects"]["Interface/Fatality Row"]["active"].get<bool>())
        << "the code is shown";

    EXPECT_EQ(r.field("Game Manager", "GameManager", "gm_state"), "Gameover");
    EXPECT_GT(r.field("Game Manager", "GameManager", "currentScore").get<int>(), 10000)
        << "the fatality's bonus";
    EXPECT_TRUE(r.active("Arena/Fatality Backdrop"));
    EXPECT_TRUE(r.dump["objects"].contains("Boss/Player")) << "the shooter is carried by the boss";
}

// The boss's rage and punches reach the shooter as they reach the punching
// fighter: frozen through the rage's start, released, then beaten while idle.
TEST(ShooterScenario, TheBossFreezesReleasesAndBeatsAnIdleShooter) {
    const std::string script = writeScript("idle.txt",
                                           "@2 click \"Shooter Menu/Buttons/Play\"\n"
                                           "@6 call Boss#BossBehaviour.StartRage\n");
    FightRun r = runFight({"--scene", kMenu, "--seed", "1", "--seconds", "64", "--dump-at", "390",
                           "--dump-at", "480", "--input", script});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.errors().empty()) << joined(r.errors());
    const nlohmann::json frozen = DumpAt(r, 390);
    const nlohmann::json released = DumpAt(r, 480);
    ASSERT_FALSE(frozen.is_discarded() || released.is_discarded());
    EXPECT_EQ(Component(frozen, "Player", "CharacterShooter")["playerState"], "Static");
    EXPECT_EQ(Component(frozen, "Player", "CharacterShooter")["enabled"], false);
    EXPECT_EQ(Component(released, "Player", "CharacterShooter")["playerState"], "Idle");
    EXPECT_EQ(Component(released, "Player", "CharacterShooter")["enabled"], true);

    EXPECT_EQ(sceneNames(r),
              (std::vector<std::string>{kMenu, "LOADING", kFight, "LOADING", "GAME OVER"}))
        << r.out;
}

}  // namespace
