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

// Three dumps of a single run are compared, so the same fight is seen with fists at 134, with guns
// at 290 and with fists again at 462.
TEST(GunModeScenario, RageShotsHitTheBossAndPunchesComeBackAfter) {
    FightRun r = runFight({"--scene", "GAME GRUMBOLT", "--seed", "1", "--frames", "470",
                           "--dump-at", "134", "--dump-at", "290", "--dump-at", "462"},
                          "gun_mode.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.errors().empty()) << r.out;
    const nlohmann::json before = DumpAt(r, 134);
    const nlohmann::json during = DumpAt(r, 290);
    const nlohmann::json after = DumpAt(r, 462);
    // Lookups in a discarded value throw, so the test stops here with a plain failure instead.
    ASSERT_FALSE(before.is_discarded() || during.is_discarded() || after.is_discarded());

    EXPECT_EQ(Player(before, "ShootBehaviour")["enabled"], false);
    EXPECT_EQ(Player(before, "Animator")["parameters"]["Gun"], false);

    // While rage runs the punch controls shoot: the fighter never punched.
    EXPECT_EQ(Player(during, "CharacterBehaviour")["Rage"], true);
    EXPECT_EQ(Player(during, "ShootBehaviour")["enabled"], true);
    EXPECT_EQ(Player(during, "Animator")["parameters"]["Gun"], true);
    // A punch would show as "Attack" here, as it does in the last dump once the rage is over.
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

}  // namespace
