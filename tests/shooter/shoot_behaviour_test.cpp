#include "shooter/ShootBehaviour.h"
#include "support/fight_world.h"

namespace fightertest {
namespace {

// The punching fighter with gun mode beside it: the controller gains the two
// shot layers, and the gun starts switched off as a scene would have it.
class GunMode : public FightTest {
public:
    ShootBehaviour* gun = nullptr;

    void SetUp() override {
        // Layer order is the index: the first three keep the places ArmsState and BlockState read,
        // and the shot layers land at 3 and 4, the numbers passed to ShotState.
        fighterAnimator->controller = fightpieces::Controller(
            {{"Move", {"Idle", "Move_Left", "Move_Right"}},
             {"Arms", {"Idle", "Punch_Up_Right", "Punch_Up_Left", "Punch_Left", "Punch_Right"}},
             {"Block", {"Idle", "Block", "Shake_Block"}},
             {"Shooter Left", {"Idle", "Shoot_Left"}},
             {"Shooter Right", {"Idle", "Shoot_Right"}}},
            {"Gun"});
        gun = &fighter->object().addComponent<ShootBehaviour>();
        gun->colliderPunchLeft = left;
        gun->colliderPunchRight = right;
        gun->cooldownTime = 0.5f;  // 30 frames
        Step();
    }
    int ShotState(int layer) const { return fighterAnimator->currentStateHash(layer); }
};

TEST_F(GunMode, EnablingSetsGunAtOnceAndTheNextPressShoots) {
    gun->setEnabled(false);
    EXPECT_FALSE(fighterAnimator->getBool("Gun"));
    Tap("Z");
    EXPECT_EQ(fighter->playerState, PlayerState::Attack) << "gun off: the fist punches";
    // Twenty frames outlast both the fighter's timeAttack (0.1 s, 6 frames) and its cooldownTime
    // (0.25 s, 15 frames).
    Step(20);
    ASSERT_EQ(fighter->playerState, PlayerState::Idle);

    gun->setEnabled(true);
    EXPECT_TRUE(fighterAnimator->getBool("Gun"));
    Tap("X");
    EXPECT_EQ(fighter->playerState, PlayerState::Idle) << "no punch while the gun is on";
    EXPECT_EQ(gun->shoot_left, ShootState::shoot);
    EXPECT_EQ(left->attackState, AttackState::PunchLeft);
    EXPECT_EQ(ShotState(3), engine::animHash("Shooter Left.Shoot_Left"));

    gun->setEnabled(false);
    EXPECT_FALSE(fighterAnimator->getBool("Gun"));
    // N gives PunchUpRight as a fist but PunchRight as a shot, so this result also shows which
    // behaviour took the key.
    Tap("N");
    EXPECT_EQ(fighter->playerState, PlayerState::Attack) << "punches come back";
    EXPECT_EQ(right->attackState, AttackState::PunchUpRight);
}

TEST_F(GunMode, LeftAndRightInOneFrameFireOnlyTheLeftShot) {
    // Both presses are queued before one step, right side first, so the left shot does not win by
    // being pressed earlier.
    Press("M");
    Press("Z");
    Step();
    EXPECT_EQ(gun->shoot_left, ShootState::shoot);
    EXPECT_EQ(gun->shoot_right, ShootState::idle);
    EXPECT_EQ(left->attackState, AttackState::PunchLeft);
    EXPECT_EQ(right->attackState, AttackState::Idle);
}

TEST_F(GunMode, HoldingFiresOnceAndEachSideWaitsForItsCooldown) {
    Press("Z");
    Step();
    ASSERT_EQ(left->attackState, AttackState::PunchLeft);
    left->attackState = AttackState::Idle;  // as if the shot had landed
    Step(40);                               // held past the cooldown
    EXPECT_EQ(gun->shoot_left, ShootState::idle);
    EXPECT_EQ(left->attackState, AttackState::Idle) << "a held control fires once";
    Release("Z");
    Step();

    Tap("X");
    ASSERT_EQ(left->attackState, AttackState::PunchLeft);
    left->attackState = AttackState::Idle;
    Tap("M");  // the other side is free in the next frame
    EXPECT_EQ(gun->shoot_right, ShootState::shoot);
    Tap("Z");
    EXPECT_EQ(left->attackState, AttackState::Idle) << "the left cooldown still runs";
    // Counting the X shot as frame 1, M is frame 2 and the refused Z frame 3; these 28 steps reach
    // frame 31, and the next Tap fires on frame 32.
    Step(28);  // the left cooldown (30 frames) has run out
    Tap("Z");
    EXPECT_EQ(left->attackState, AttackState::PunchLeft);
}

TEST_F(GunMode, ARightShotDisarmsTheArmedLeftFistAndAShotHitsOnce) {
    Tap("Z");
    Tap("N");
    EXPECT_EQ(left->attackState, AttackState::Idle);
    EXPECT_EQ(right->attackState, AttackState::PunchRight);
    EXPECT_EQ(ShotState(4), engine::animHash("Shooter Right.Shoot_Right"));

    // No timer disarms a shot: it flies until it lands.
    Step(60);
    EXPECT_EQ(right->attackState, AttackState::PunchRight);
    TouchBoss();
    // The zone stays on the fist for three frames, so losing the damage just once shows that the
    // first hit disarmed it.
    Step(3);
    EXPECT_EQ(right->attackState, AttackState::Idle);
    EXPECT_FLOAT_EQ(bossHealth->health, 100 - fighter->damage);
}

// The gun's own shot colliders sweep once: a shot on the boss lands at once,
// one that touches nothing is spent and never lands on a boss who walks
// into its line later.
TEST_F(GunMode, AShotOnTheBossLandsAtOnceAndAMissIsSpent) {
    left->spentOnMiss = right->spentOnMiss = true;
    Tap("Z");  // the boss far off the line
    Step();
    EXPECT_EQ(left->attackState, AttackState::Idle) << "the missed shot flies on";
    TouchBoss();
    Step(30);
    EXPECT_FLOAT_EQ(bossHealth->health, 100) << "the missed shot landed later";
    Tap("M");
    Step();
    EXPECT_EQ(right->attackState, AttackState::Idle);
    EXPECT_FLOAT_EQ(bossHealth->health, 100 - fighter->damage) << "a shot on the boss lands";
}

TEST_F(GunMode, StaticModeHoldsFireAndLeavingItFreesBothSides) {
    Tap("Z");
    Tap("M");
    gun->startstaticmode();
    EXPECT_EQ(gun->playerState, PlayerState::Static);
    EXPECT_EQ(gun->shoot_left, ShootState::idle);
    EXPECT_EQ(gun->shoot_right, ShootState::idle);
    // Only the right fist is checked because the M shot had already disarmed the left one.
    EXPECT_EQ(right->attackState, AttackState::Idle);
    EXPECT_EQ(ShotState(3), engine::animHash("Shooter Left.Idle"));
    EXPECT_EQ(ShotState(4), engine::animHash("Shooter Right.Idle"));
    Tap("Z");
    EXPECT_EQ(left->attackState, AttackState::Idle) << "no shots in static mode";

    gun->finishstaticmode();
    Tap("Z");  // both cooldowns would still run without static mode
    EXPECT_EQ(left->attackState, AttackState::PunchLeft);
    Tap("N");
    EXPECT_EQ(right->attackState, AttackState::PunchRight);
}

}  // namespace
}  // namespace fightertest
