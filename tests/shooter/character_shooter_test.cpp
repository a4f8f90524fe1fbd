/*
 * Plays the shooting fighter in a small fight world, frame by frame at 60 frames a second, and
 * checks its shots, cooldowns, blocks, hits taken, rage, static mode and death. Input goes in as
 * key presses or as direct calls on the shooter; the outcome is read from its state, the armed
 * fists, the animator layers, the bars and the counts of sounds played. A Tap takes one frame
 * itself, so the timings add it to the Step calls around it. GoogleTest builds a new fixture for
 * each test, so cooldowns, rage and sound counts start afresh.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "settings/GameSettings.h"
#include "support/fight_world.h"

namespace {

// The shooting fight of the shared test world (ShooterActs): the match only
// listens, the boss only takes blows, its zone far away until a test moves
// it. Cooldowns: left 0.5 s (30 frames), right 0.25 s (15 frames); a shot
// keeps its fist armed 0.1 s.
class ShooterTest : public ::testing::Test, public FightWorld {
public:
    ShooterTest() : FightWorld(ShooterActs()) {}

    // Fills the bar with hits of zero damage, which cost no health but still charge rage. The
    // shooter must be able to take hits here: in a state that ignores them, such as Death, the bar
    // would not move and the loop would not end.
    void FillRage() {
        while (!shooter->preparingRage) shooter->Damage(0);
    }
    // Layers as the tests use them: 0 Move, 1 Arms, 2 Block, 3 Shooter Left, 4 Shooter Right. The
    // hash is of the full "Layer.State" name.
    int Playing(int layer) const { return fighterAnimator->currentStateHash(layer); }
    float HealthLeft() const { return fighterHealth->health; }
};

TEST_F(ShooterTest, LeftAndRightShotsOverlapAndEachSideWaitsForItsOwnCooldown) {
    Tap("Z");
    EXPECT_EQ(shooter->shoot_left, ShootState::shoot);
    EXPECT_EQ(left->attackState, AttackState::PunchLeft);
    EXPECT_EQ(Playing(3), engine::animHash("Shooter Left.Shoot_Left"));
    EXPECT_EQ(shooter->playerState, PlayerState::Idle) << "a shot leaves the state alone";
    EXPECT_EQ(Sounded("shot_left"), 1);

    Tap("M");  // the next frame: the other side is free
    EXPECT_EQ(shooter->shoot_right, ShootState::shoot);
    EXPECT_EQ(right->attackState, AttackState::PunchRight);
    EXPECT_EQ(left->attackState, AttackState::Idle) << "the newer shot disarms the other fist";
    EXPECT_EQ(Playing(4), engine::animHash("Shooter Right.Shoot_Right"));

    Step(6);  // 0.1 s: the attack window closes
    EXPECT_EQ(right->attackState, AttackState::Idle);
    Tap("Z");
    EXPECT_EQ(Sounded("shot_left"), 1) << "the left side still cools down";
    // With the first Z as frame 1, M fired on frame 2 and this ends on frame 19: 17 frames are
    // past the right side's 15, but 18 are short of the left side's 30.
    Step(10);  // 0.28 s after the right shot
    EXPECT_EQ(shooter->shoot_right, ShootState::idle);
    EXPECT_EQ(shooter->shoot_left, ShootState::shoot);
    Tap("M");
    EXPECT_EQ(Sounded("shot_right"), 2) << "the right side's own, shorter cooldown has run out";
    Step(11);  // the left cooldown ends after this frame's input
    // Frame 32. The left shot of frame 1 held its side through frame 31, so this is the first
    // press that can fire without waiting.
    Tap("Z");
    EXPECT_EQ(Sounded("shot_left"), 2);

    // X and N are not the shooter's controls.
    Step(40);
    // The 40 frames before this outlast both cooldowns, so the sides are free and a shot from
    // either key would show as ShootState::shoot.
    Tap("X");
    Tap("N");
    EXPECT_EQ(shooter->shoot_left, ShootState::idle);
    EXPECT_EQ(shooter->shoot_right, ShootState::idle);
}

TEST_F(ShooterTest, PressesAsTheCooldownEndsEachFireOnlyWithThePressBuffer) {
    for (const bool buffer : {true, false}) {
        SCOPED_TRACE(buffer ? "buffer on" : "buffer off");
        GameSettings::Of(world).Set("press_buffer", buffer ? 1 : 0);
        // Sounds add up over both passes of the loop, so each pass counts from its own start.
        const int before = Sounded("shot_left");
        // Six presses 30 frames apart, each on the frame the last shot's 0.5 s ends.
        for (int i = 0; i < 6; ++i) {
            // One frame for the Tap and 29 for the Step put the presses on frames 1, 31, 61 and so
            // on. With the buffer off, the press on 31 is refused and the one on 61 finds the side
            // free, which gives shots on presses 1, 3 and 5.
            Tap("Z");
            Step(29);
        }
        // Lets a buffered last press fire and its cooldown run out, so the next pass starts with a
        // free side.
        Step(60);
        // Off, a press on the cooldown's last frame is refused, so every other one fires.
        EXPECT_EQ(Sounded("shot_left") - before, buffer ? 6 : 3);
    }
}

TEST_F(ShooterTest, AShotHitsTheBossOnceWithTheShootersDamage) {
    shooter->damage = 2;
    TouchBoss();
    const float health = bossHealth->health;
    Tap("M");
    // Still inside the 0.1 s attack window (6 frames), so an idle fist here was disarmed by the
    // hit and not by the timer. The fist stays on the boss meanwhile, and the loss of exactly 2
    // shows that it struck once.
    Step(3);
    EXPECT_FLOAT_EQ(health - bossHealth->health, 2);
    EXPECT_EQ(right->attackState, AttackState::Idle) << "the fist disarms on its hit";
}

TEST_F(ShooterTest, AShotBeforeABlockEndsItsCooldownInIdleAndAHeldBlockComesBack) {
    Tap("Z");
    Press("Space");
    Step();
    ASSERT_EQ(shooter->playerState, PlayerState::Block);
    EXPECT_EQ(left->attackState, AttackState::Idle) << "blocking disarms the shot";
    EXPECT_EQ(shooter->shoot_left, ShootState::shoot) << "the cooldown runs on";
    Tap("Z");
    EXPECT_EQ(Sounded("shot_left"), 1) << "no shot while blocking";

    // The shot was frame 1, the block frame 2 and the refused Z frame 3, so this ends on frame 31,
    // when the cooldown sets Idle over the held block. The held Space is only read again on the
    // frame after.
    Step(28);  // the cooldown ends 0.5 s after the shot
    EXPECT_EQ(shooter->shoot_left, ShootState::idle);
    EXPECT_EQ(shooter->playerState, PlayerState::Idle) << "the cooldown's end sets Idle";
    Step();
    EXPECT_EQ(shooter->playerState, PlayerState::Block) << "the held control blocks again";
    EXPECT_EQ(Playing(2), engine::animHash("Block.Block"));
    Release("Space");
    Step();
    EXPECT_EQ(shooter->playerState, PlayerState::Idle);
    EXPECT_EQ(Playing(2), engine::animHash("Block.Idle"));
}

// One blow of 6 damage and what it must cause. The defaults describe an ignored hit, so such a row
// names only its state or phase.
struct HitCase {
    // Also becomes the test's name suffix, so it must be unique among the rows and hold only
    // letters, digits or underscores.
    const char* what;
    PlayerState state;
    bool finishHim = false;
    float healthLoss = 0;
    float shake = 0;
    const char* sound = nullptr;  // nullptr: the hit is ignored
    bool flashes = false;
};

class ShooterHits : public ShooterTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ShooterHits, ByStateAndPhase) {
    const HitCase& c = GetParam();
    shooter->setEnabled(false);  // no health check: only the hit itself
    shooter->playerState = c.state;
    shooter->SetFinishHim(c.finishHim);  // as the match does
    shooter->Damage(6);
    Step();
    const bool taken = c.sound != nullptr;
    EXPECT_FLOAT_EQ(100 - HealthLeft(), c.healthLoss);
    EXPECT_FLOAT_EQ(healthBar->fillAmount, taken ? HealthLeft() / 100 : 1.0f);
    // A blocked hit charges as much rage as an open one, on both sides: 3.5 for the shooter, 0.75
    // for the boss.
    EXPECT_FLOAT_EQ(shooter->currentRageValue, taken ? 3.5f : 0.0f);
    EXPECT_FLOAT_EQ(boss->currentRageValue, taken ? 0.75f : 0.0f);
    EXPECT_NEAR(camera->shakeAmplitude(), c.shake * camera->pixelsPerStrength, 1e-3);
    // The sum proves that just one of the two sounds played; the check below then tells which.
    EXPECT_EQ(Sounded("damage") + Sounded("block"), taken ? 1 : 0);
    if (taken) {
        EXPECT_EQ(Sounded(c.sound), 1);
    }
    EXPECT_EQ(flash->object().activeSelf(), c.flashes);
    // Compares two truths, so it also fails if the block shake plays on a hit that was not
    // blocked.
    EXPECT_EQ(Playing(2) == engine::animHash("Block.Shake_Block"), c.state == PlayerState::Block);
}

INSTANTIATE_TEST_SUITE_P(
    Shooter, ShooterHits,
    ::testing::Values(HitCase{.what = "unblocked",
                              .state = PlayerState::Idle,
                              .healthLoss = 6,
                              .shake = 5,
                              .sound = "damage",
                              .flashes = true},
                      // A sixth of the damage, half the shake in whole numbers (5 / 2 = 2).
                      HitCase{.what = "blocked",
                              .state = PlayerState::Block,
                              .healthLoss = 1,
                              .shake = 2,
                              .sound = "block"},
                      HitCase{.what = "finishHim", .state = PlayerState::Idle, .finishHim = true},
                      HitCase{.what = "dead", .state = PlayerState::Death}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.what); });

TEST_F(ShooterTest, TheDamageFlashRestartsOnASecondHit) {
    shooter->Damage(1);
    EXPECT_EQ(flash->color, (engine::Color{1, 0, 0, 1}));
    Step(3);
    EXPECT_LT(flash->color.a, 1.0f);
    shooter->Damage(1);
    EXPECT_EQ(flash->color.a, 1.0f) << "the flash starts again from full red";
    // Eight frames after the second hit are eleven after the first. A flash ends on its ninth
    // frame, so an end left over from the first hit would have hidden this one after six.
    Step(8);
    EXPECT_TRUE(flash->object().activeSelf()) << "the first flash's end must not cut the second";
    Step();
    EXPECT_FALSE(flash->object().activeSelf());
}

TEST_F(ShooterTest, HealthAtExactlyZeroKillsOnceAndTheMatchIsLost) {
    // Leaves 14 of 100, low enough for the danger warning; the later blow of 14 then lands on
    // exactly zero, with no overshoot.
    shooter->Damage(86);
    Step();
    EXPECT_TRUE(shooter->danger);
    EXPECT_EQ(interface->currentStateHash(4), engine::animHash("Danger.Danger"));
    shooter->AddRage(shooter->maxRage);
    shooter->StartRage();
    Tap("Z");  // a cooldown running at death must not bring the shooter back
    // Damage only lowers the health. The death itself waits for the shooter's next frame, so the
    // state is still Idle until the Step.
    shooter->Damage(14);
    ASSERT_EQ(HealthLeft(), 0.0f);
    EXPECT_EQ(shooter->playerState, PlayerState::Idle) << "death comes at the next health check";
    Step();
    EXPECT_EQ(shooter->playerState, PlayerState::Death);
    EXPECT_EQ(match->gm_state, GM_State::Gameover) << "the match heard the death";
    int layer = 0;
    for (const char* state : {"Move.Death", "Arms.Death", "Block.Death"})
        EXPECT_EQ(Playing(layer++), engine::animHash(state)) << state;
    EXPECT_EQ(left->attackState, AttackState::Idle);
    EXPECT_FALSE(shooter->audioSource->isPlaying()) << "the rage loop ends with the shooter";
    EXPECT_FALSE(fistLeft->isEmitting());

    // Outlasts the 30-frame cooldown of the shot fired just before death, whose end would
    // otherwise set Idle. The direct calls that follow skip the key input and must be refused by
    // the methods themselves.
    Step(60);
    shooter->ShootLeft();
    shooter->BlockDown();
    shooter->PunchUpLeft();
    shooter->FinishStaticMode();
    shooter->Damage(5);
    Step(60);
    EXPECT_EQ(shooter->playerState, PlayerState::Death) << "nothing brings it back";
    EXPECT_EQ(Sounded("death"), 1) << "the death sequence runs once";
    // The blows of 86 and 14; the 5 dealt after death makes no sound.
    EXPECT_EQ(Sounded("damage"), 2);
    EXPECT_EQ(Sounded("danger"), 1);
}

TEST_F(ShooterTest, RageIsIgnoredWhileFullOrRunningAndTriplesTheShots) {
    // Two hits of 3.5 fill this bar exactly, so a third that still counted would show as 10.5.
    shooter->maxRage = 7;
    shooter->Damage(0);
    shooter->Damage(0);
    ASSERT_TRUE(shooter->preparingRage);
    EXPECT_TRUE(rageButton->activeSelf());
    EXPECT_EQ(interface->currentStateHash(0), engine::animHash("Base.Rage_Button"));
    shooter->Damage(0);
    EXPECT_FLOAT_EQ(shooter->currentRageValue, 7) << "no gain while the bar is full";

    TouchBoss();
    Tap("S");
    ASSERT_TRUE(shooter->Rage);
    EXPECT_FALSE(rageButton->activeSelf());
    EXPECT_EQ(interface->currentStateHash(0), engine::animHash("Base.RageMode"));
    EXPECT_TRUE(shooter->audioSource->isPlaying());
    EXPECT_TRUE(fistLeft->isEmitting());
    shooter->Damage(0);
    EXPECT_FLOAT_EQ(shooter->currentRageValue, 7) << "no gain while rage runs";
    const float health = bossHealth->health;
    // Rage lifts the damage of 0.3 to 0.9 per shot; the boss was touched beforehand so that this
    // shot lands.
    Tap("Z");
    Step(2);
    EXPECT_NEAR(health - bossHealth->health, 0.9f, 1e-4) << "three times the damage";

    Step(300);
    EXPECT_FALSE(shooter->Rage);
    EXPECT_FALSE(shooter->preparingRage);
    EXPECT_FLOAT_EQ(shooter->damage, 0.3f);
    EXPECT_FALSE(shooter->audioSource->isPlaying());
    EXPECT_FALSE(fistLeft->isEmitting());
    EXPECT_EQ(interface->currentStateHash(0), engine::animHash("Base.Idle"));
    // Reading 3.5 and not 10.5 also shows that the spent rage emptied the bar.
    shooter->Damage(0);
    EXPECT_FLOAT_EQ(shooter->currentRageValue, 3.5f) << "the bar charges again";
}

TEST_F(ShooterTest, TheRageKeyStartsRageWhileBlockingButAShotInTheSameFrameWins) {
    FillRage();
    Press("Z");
    Press("S");
    Step();
    EXPECT_EQ(shooter->shoot_left, ShootState::shoot);
    EXPECT_FALSE(shooter->Rage) << "the shot takes the frame";
    // Both keys go up so that the later S is a fresh press.
    Release("Z");
    Release("S");
    Step();

    // Only a few frames have passed since the shot, so its cooldown cannot end and replace Block
    // with Idle before the checks below.
    Press("Space");
    Step();
    ASSERT_EQ(shooter->playerState, PlayerState::Block);
    Tap("S");
    EXPECT_TRUE(shooter->Rage) << "rage starts from a held block";
    EXPECT_EQ(shooter->playerState, PlayerState::Block);
}

TEST_F(ShooterTest, StaticModeHoldsEverythingAndKeepsTheCooldownsRunning) {
    Tap("M");
    shooter->StartStaticMode();
    EXPECT_EQ(shooter->playerState, PlayerState::Static);
    EXPECT_FALSE(shooter->enabled());
    EXPECT_EQ(right->attackState, AttackState::Idle);
    EXPECT_EQ(Playing(1), engine::animHash("Arms.Idle"));
    shooter->ShootLeft();
    shooter->BlockDown();
    shooter->PunchUpRight();
    // Hits still charge the bar in static mode, so the loop ends, and StartRage is then refused
    // because of the mode and not for lack of rage.
    FillRage();
    shooter->StartRage();
    EXPECT_EQ(shooter->shoot_left, ShootState::idle);
    EXPECT_FALSE(shooter->Rage);
    EXPECT_EQ(shooter->playerState, PlayerState::Static);
    // One frame more than the right side's 15-frame cooldown, run while the component is disabled.
    Step(16);
    EXPECT_EQ(shooter->shoot_right, ShootState::idle) << "the cooldown went on while frozen";

    shooter->FinishStaticMode();
    EXPECT_TRUE(shooter->enabled());
    Tap("Z");
    EXPECT_EQ(shooter->shoot_left, ShootState::shoot);
}

TEST_F(ShooterTest, UpperPunchesArmOneFistAndHoldAttackWithoutACooldown) {
    shooter->PunchUpRight();
    EXPECT_EQ(shooter->playerState, PlayerState::Attack);
    EXPECT_EQ(right->attackState, AttackState::PunchUpRight);
    EXPECT_EQ(Playing(1), engine::animHash("Arms.Punch_Up_Right"));
    shooter->PunchUpLeft();
    EXPECT_EQ(right->attackState, AttackState::PunchUpRight) << "refused while in Attack";
    Tap("Z");
    EXPECT_EQ(shooter->shoot_left, ShootState::idle) << "no shot input while in Attack";
    // Together with the Tap this passes the 6 frames of the attack window. The fist disarms, but
    // the state stays Attack, as no cooldown was started to end it.
    Step(6);
    EXPECT_EQ(right->attackState, AttackState::Idle);
    Step(60);
    EXPECT_EQ(shooter->playerState, PlayerState::Attack) << "no cooldown after an upper punch";

    // A block is accepted from Attack, and letting it go leads to Idle and not back to Attack, so
    // it is the way out of an upper punch here.
    shooter->BlockDown();
    EXPECT_EQ(shooter->playerState, PlayerState::Block);
    // One entry after an accepted punch, a refused punch, a refused shot and a block: refused
    // moves must not reach the combo.
    EXPECT_EQ(combo->comboList.size(), 1u);
    shooter->BlockUp();
    EXPECT_EQ(shooter->playerState, PlayerState::Idle);
}

}  // namespace
