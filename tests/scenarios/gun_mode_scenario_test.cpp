// Gun mode in GRUMBOLT's fight: his fight's player rage turns the fists into
// guns while it lasts; then the punches come back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "fight_run.h"

namespace {

// Reads the dump that --dump-at wrote for one frame, so 134 opens end.134.json in the run's
// folder. An unreadable or malformed file gives a discarded value, which callers check before
// looking inside.
nlohmann::json DumpAt(const FightRun& r, int frame) {
    std::ifstream in(r.dir / ("end." + std::to_string(frame) + ".json"));
    return nlohmann::json::parse(in, nullptr, false);
}

// Returns a reference into the dump, so the dump has to stay alive while the result is used.
const nlohmann::json& Player(const nlohmann::json& dump, const char* type) {
    return dump["objects"]["Player"]["components"][type];
}

double BossHealth(const nlohmann::json& dump) {
    return dump["objects"]["Boss"]["components"]["Health"]["health"].get<double>();
}

TEST(GunModeScenario, RageShotsHitTheBossAndPunchesComeBackAfter) {
    // Every shot lands now, and six fill the boss's own rage, whose slow motion
    // would stretch the player's five seconds past frame 436: he keeps calm here.
    FightRun r = runFight(
        {"--scene", "GAME GRUMBOLT", "--seed", "1", "--frames", "470", "--dump-at", "134",
         "--dump-at", "290", "--dump-at", "462", "--set", "Boss#BossBehaviour.maxRage=1e6"},
        "gun_mode.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.errors().empty()) << r.out;
    const nlohmann::json before = DumpAt(r, 134);
    const nlohmann::json during = DumpAt(r, 290);
    const nlohmann::json after = DumpAt(r, 462);
    ASSERT_FALSE(before.is_discarded() || during.is_discarded() || after.is_discarded());

    EXPECT_EQ(Player(before, "ShootBehaviour")["enabled"], false);
    EXPECT_EQ(Player(before, "Animator")["parameters"]["Gun"], false);

    // While rage runs the punch controls shoot: the fighter never punched.
    EXPECT_EQ(Player(during, "CharacterBehaviour")["Rage"], true);
    EXPECT_EQ(Player(during, "ShootBehaviour")["enabled"], true);
    EXPECT_EQ(Player(during, "Animator")["parameters"]["Gun"], true);
    EXPECT_EQ(Player(during, "CharacterBehaviour")["playerState"], "Idle");
    EXPECT_LT(BossHealth(during), BossHealth(before)) << "the shots hit the boss";

    EXPECT_EQ(Player(after, "ShootBehaviour")["enabled"], false);
    EXPECT_EQ(Player(after, "Animator")["parameters"]["Gun"], false);
    EXPECT_EQ(Player(after, "CharacterBehaviour")["playerState"], "Attack") << "a punch again";
}

// The dumps catch the guns out at 140, the fighter held at 160 and free again at 248, two frames
// before the run ends.
TEST(GunModeScenario, TheBossFreezingTheFighterHoldsTheGunsFireUntilItsRelease) {
    FightRun r = runFight({"--scene", "GAME GRUMBOLT", "--seed", "1", "--frames", "250",
                           "--dump-at", "140", "--dump-at", "160", "--dump-at", "248"},
                          "gun_mode_frozen.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.errors().empty()) << r.out;
    const nlohmann::json before = DumpAt(r, 140);
    const nlohmann::json frozen = DumpAt(r, 160);
    const nlohmann::json released = DumpAt(r, 248);
    ASSERT_FALSE(before.is_discarded() || frozen.is_discarded() || released.is_discarded());
    // If the guns weren't out before the freeze, an idle gun during it would prove nothing.
    ASSERT_EQ(Player(before, "ShootBehaviour")["enabled"], true);

    // The fighter's and the guns' components each keep their own playerState, so both have to show
    // the freeze and, later, the guns' has to leave it.
    EXPECT_EQ(Player(frozen, "CharacterBehaviour")["playerState"], "Static");
    EXPECT_EQ(Player(frozen, "ShootBehaviour")["playerState"], "Static");
    EXPECT_EQ(Player(frozen, "ShootBehaviour")["shoot_left"], "idle") << "no shot while frozen";
    // Equal health means that no damage reached the boss between frames 140 and 160.
    EXPECT_EQ(BossHealth(frozen), BossHealth(before));

    EXPECT_EQ(Player(released, "ShootBehaviour")["enabled"], true);
    EXPECT_EQ(Player(released, "ShootBehaviour")["playerState"], "Idle");
    EXPECT_EQ(Player(released, "ShootBehaviour")["shoot_left"], "shoot") << "it fires again";
}

// What fourteen presses of the four punch controls did to GRUMBOLT from
// frame 150 to 430, with the player's rage (and its guns) spent at 135 or not.
double DamageOfFourteenPresses(int seed, bool rage) {
    std::string script = rage ? "130 call Player#CharacterBehaviour.AddRage 100\n135 tap S\n" : "";
    for (int i = 0; i < 14; ++i)
        script += std::to_string(150 + 18 * i) + " tap " + "ZMXN"[i % 4] + "\n";
    const std::string name = std::string(rage ? "guns" : "punches") + std::to_string(seed) + ".txt";
    FightRun r = runFight({"--scene", "GAME GRUMBOLT", "--seed", std::to_string(seed), "--frames",
                           "430", "--dump-at", "149", "--input", writeScript(name, script)});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.errors().empty()) << r.out;
    const nlohmann::json before = DumpAt(r, 149);
    if (before.is_discarded() || r.dump.is_discarded()) return -1;
    return BossHealth(before) - BossHealth(r.dump);
}

// A shot aimed at the boss lands at once, so the rage's guns (its damage
// tripled) out-damage the same presses thrown as plain punches, most of
// which a walking boss never meets.
TEST(GunModeScenario, GunModeOutDamagesTheSamePressesWithoutRage) {
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        const double guns = DamageOfFourteenPresses(seed, true);
        const double punches = DamageOfFourteenPresses(seed, false);
        EXPECT_GT(guns, punches);
        // Each shot deals 4.5 (1.5 tripled), half of it on a guard.
        EXPECT_GE(guns, 14 * 4.5 / 2) << "a shot missed the boss";
    }
}

// A shot's tracer runs from the fist to where it lands on the boss, and its
// spark bursts there (a few frames after the shot at frame 150: the hit's
// stop holds the fighter's clips).
TEST(GunModeScenario, AShotsTracerReachesTheBoss) {
    FightRun r =
        runFight({"--scene", "GAME GRUMBOLT", "--seed", "1", "--frames", "157"}, "gun_mode.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json& o = r.dump["objects"];
    const double bossX = o["Boss"]["position"][0].get<double>();
    const double playerX = o["Player"]["position"][0].get<double>();
    EXPECT_TRUE(o["Player/Rig/Fist Left/Tip/Tracer/Trail"]["active"].get<bool>());
    EXPECT_TRUE(o["Player/Impact Left"]["active"].get<bool>());
    EXPECT_NEAR(o["Player/Impact Left"]["position"][0].get<double>() + playerX, bossX, 1);
    // The tracer spans the fist's tip to the spark (its art is 1000 units at scale 1).
    const double tipX = o["Player/Rig/Fist Left/Tip"]["position"][0].get<double>() +
                        o["Player/Rig/Fist Left"]["position"][0].get<double>() +
                        o["Player/Rig"]["position"][0].get<double>();
    EXPECT_NEAR(o["Player/Rig/Fist Left/Tip/Tracer"]["scale"][0].get<double>() * 1000,
                o["Player/Impact Left"]["position"][0].get<double>() - tipX, 5);
}

}  // namespace
