/*
 * Drives a simulated fight frame by frame and checks how the boss's rage fills, starts, runs and
 * ends, and how slow motion changes the world's time scale. Each test builds a FightWorld and
 * settles the boss before it sets values of its own. The rage tests then mostly note the clock as
 * t0 and step to absolute times from there, often 0.05 s either side of an expected change.
 * Listeners and swapped values have to be in place before StartRage, which acts at once.
 */
#include <gtest/gtest.h>

#include "settings/GameSettings.h"
#include "support/fight_world.h"

namespace {

// A boss that keeps still and keeps its phase, so rage values are not
// disturbed by new waypoints or state draws.
void Settle(FightWorld& f) {
    f.boss->object().setPosition({0, 1000, 0});
    // Both limits far outlast the longest test, about 17.5 s, so neither timer runs out midway.
    f.boss->maxDurationMove = 1e6f;
    f.boss->bossState = BossState::Idle;
    f.boss->durationState = 1000;
    f.Step();
}

TEST(BossRageMeter, FillsPastFullThenIgnoresAdditionsWhilePreparing) {
    FightWorld f{BossActs()};
    Settle(f);
    f.boss->AddRage(99);
    EXPECT_FALSE(f.boss->PreparingRage);
    f.boss->AddRage(5);
    // 99 leaves the meter waiting and 5 more takes it to 104, so code that reads the meter must
    // cope with values above 100.
    EXPECT_FLOAT_EQ(f.boss->currentRageValue, 104) << "the filling addition is not clamped";
    EXPECT_TRUE(f.boss->PreparingRage);
    EXPECT_GE(f.boss->preparingRageDuration, 2.0f);
    EXPECT_LE(f.boss->preparingRageDuration, 4.0f);
    // Together with the range above, this leaves just 2, 3 or 4 seconds.
    EXPECT_EQ(f.boss->preparingRageDuration, std::floor(f.boss->preparingRageDuration));
    EXPECT_EQ(f.interface->currentStateHash(5), engine::animHash("BossRage.Rage_Button"));

    f.boss->AddRage(10);
    f.boss->Damage(3, 2);  // a blow would give 10 more
    EXPECT_FLOAT_EQ(f.boss->currentRageValue, 104);
}

TEST(BossRageMeter, PreparingDelayStartsTheRageInAnyLiveState) {
    // A fresh world for each state, since the rage begun in one pass would carry over into the
    // next.
    for (BossState s : {BossState::Idle, BossState::Taunted, BossState::Block}) {
        FightWorld f{BossActs()};
        Settle(f);
        f.boss->bossState = s;
        f.boss->AddRage(100);
        const double t0 = f.world.time().time();
        // The delay varies, so it is read back. With a delay of 3, the state must still hold at
        // 2.95 s and be Rage at 3.05 s.
        const float d = f.boss->preparingRageDuration;
        f.StepTo(t0 + d - 0.05);
        EXPECT_EQ(f.boss->bossState, s) << static_cast<int>(s);
        f.StepTo(t0 + d + 0.05);
        EXPECT_EQ(f.boss->bossState, BossState::Rage) << static_cast<int>(s);
        EXPECT_FALSE(f.boss->PreparingRage);
    }
}

TEST(BossRage, RoutineLastsSeventeenPointFourSecondsAndRestoresSwappedValues) {
    FightWorld f{BossActs()};
    Settle(f);
    // These differ from the rage's own values (speedMove 7 against 350), so the checks at the end
    // can tell a restored value from one left behind.
    f.boss->cameraShake = 3;
    f.boss->speedMove = 7;
    f.fighter->setEnabled(true);
    int started = 0, attacks = 0, finished = 0;
    f.boss->start_rage_action.listen([&] { ++started; });
    f.boss->update_delay_rage_action.listen([&] { ++attacks; });
    f.boss->finish_rage_action.listen([&] { ++finished; });
    // Puts a punch in flight, so that StartRage has one to stop.
    f.attacks->RequestPunchLeft({0, 0, 0}, f.fighter, 1);

    const double t0 = f.world.time().time();
    f.boss->StartRage();
    EXPECT_EQ(f.boss->bossState, BossState::Rage);
    EXPECT_EQ(f.boss->rageState, RageState::StartRage);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(f.attacks->punch_left_list[0]->activeSelf()) << "punches in flight stop";
    EXPECT_EQ(f.fighter->playerState, PlayerState::Static);
    EXPECT_EQ(f.fighter->animator->speed, 0.0f);
    EXPECT_TRUE(f.boss->rage_eyes->activeSelf());
    EXPECT_TRUE(f.boss->flag_animator->object().activeSelf());
    EXPECT_EQ(f.PlayingOn(0), engine::animHash("Move.StartRage"));
    EXPECT_EQ(f.PlayingOn(2), engine::animHash("Head.Rage"));
    EXPECT_EQ(f.interface->currentStateHash(5), engine::animHash("BossRage.RageMode"));
    // No AddRage came before: StartRage sets the meter full itself, and the drain counts down from
    // there.
    EXPECT_FLOAT_EQ(f.boss->currentRageValue, 100);
    const glm::vec3 at = f.boss->object().position();

    f.StepTo(t0 + 0.35);
    EXPECT_EQ(f.fighter->playerState, PlayerState::Idle) << "frozen for 0.3 s only";
    EXPECT_EQ(f.fighter->animator->speed, 1.0f);
    // The start lasts 2.4 s and the attack phase 15 s, 17.4 s in all. Damage, speed and camera
    // shake change at 2.4 s, not when StartRage is called.
    f.StepTo(t0 + 2.35);
    EXPECT_EQ(f.boss->rageState, RageState::StartRage);
    EXPECT_EQ(f.boss->object().position(), at) << "still while the rage starts";
    EXPECT_FLOAT_EQ(f.boss->damage, 1.5f);

    f.StepTo(t0 + 2.45);
    EXPECT_EQ(f.boss->rageState, RageState::RunRage);
    EXPECT_FLOAT_EQ(f.boss->damage, f.boss->ragedamage);
    EXPECT_FLOAT_EQ(f.boss->speedMove, 350);
    EXPECT_EQ(f.boss->cameraShake, f.boss->cameraShakeRage);
    EXPECT_EQ(f.PlayingOn(1), engine::animHash("Arms.Rage"));
    EXPECT_EQ(f.PlayingOn(3), engine::animHash("Mouth.Rage"));
    EXPECT_NE(f.boss->object().position(), at);

    // Halfway through the attack phase: 100 - 100 * 7.5 / 15 = 50. The tolerance of 1.5 is worth
    // about 0.2 s of draining.
    f.StepTo(t0 + 2.4 + 7.5);
    EXPECT_NEAR(f.boss->currentRageValue, 50, 1.5) << "the meter drains over the attack phase";
    f.StepTo(t0 + 17.35);
    EXPECT_EQ(f.boss->bossState, BossState::Rage);
    EXPECT_EQ(finished, 0);

    f.StepTo(t0 + 17.45);
    EXPECT_NE(f.boss->bossState, BossState::Rage);
    EXPECT_EQ(f.boss->rageState, RageState::FinishRage);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(f.boss->damage, 1.5f);
    EXPECT_FLOAT_EQ(f.boss->speedMove, 7);
    EXPECT_EQ(f.boss->cameraShake, 3);
    EXPECT_EQ(f.boss->currentRageValue, 0.0f);
    EXPECT_FALSE(f.boss->rage_eyes->activeSelf());
    EXPECT_FALSE(f.boss->flag_animator->object().activeSelf());
    EXPECT_EQ(f.interface->currentStateHash(5), engine::animHash("BossRage.Idle"));
    // Every 0.8 s plus one frame over 15 s.
    EXPECT_GE(attacks, 17);
    // At 60 frames a second the interval is about 0.817 s, and 15 / 0.817 gives 18 attacks; the
    // bounds allow one either way.
    EXPECT_LE(attacks, 19);
}

TEST(BossRage, ResurrectionDuringTheAttackPhaseKeepsRageValues) {
    FightWorld f{BossActs()};
    Settle(f);
    f.boss->resurrection = true;
    const double t0 = f.world.time().time();
    f.boss->StartRage();
    // 3.6 s into the attack phase, so the meter has drained to about 76 when the boss falls.
    f.StepTo(t0 + 6);
    f.SetBossHealth(0);
    f.Step();
    const float meter = f.boss->currentRageValue;
    f.StepTo(t0 + 11);  // risen again
    EXPECT_NE(f.boss->bossState, BossState::Death);
    EXPECT_EQ(f.boss->rageState, RageState::RunRage) << "a rising does not end the rage";
    EXPECT_FLOAT_EQ(f.boss->damage, f.boss->ragedamage);
    EXPECT_EQ(f.boss->cameraShake, f.boss->cameraShakeRage);
    // The drain stops with the fall. Had it gone on, these five seconds would have taken about 33
    // more.
    EXPECT_FLOAT_EQ(f.boss->currentRageValue, meter);
    EXPECT_GT(meter, 0.0f);
    EXPECT_LT(meter, 100.0f);
    EXPECT_TRUE(f.boss->flag_animator->object().activeSelf());
    EXPECT_FALSE(f.boss->rage_eyes->activeSelf());
}

TEST(BossRage, ResurrectionWhileStartingLeavesTheBossStill) {
    FightWorld f{BossActs()};
    Settle(f);
    f.boss->resurrection = true;
    const double t0 = f.world.time().time();
    f.boss->StartRage();
    // Falls before the 2.4 s start is over, so the step to RunRage is still pending.
    f.SetBossHealth(0);
    f.StepTo(t0 + 1);
    f.StepTo(t0 + 6);
    EXPECT_NE(f.boss->bossState, BossState::Death);
    // By now RunRage would long have begun, but the fall ended the routine. The rage state stays
    // at StartRage, and the boss does not move in it.
    EXPECT_EQ(f.boss->rageState, RageState::StartRage);
    const glm::vec3 at = f.boss->object().position();
    f.StepTo(t0 + 8);
    EXPECT_EQ(f.boss->object().position(), at);
}

// Resurrection is not set here, so the fall at 5 s, well into the attack phase, is final.
TEST(BossRage, DefeatDuringTheRageKeepsTheSwappedValues) {
    FightWorld f{BossActs()};
    Settle(f);
    int finished = 0;
    f.boss->finish_rage_action.listen([&] { ++finished; });
    const double t0 = f.world.time().time();
    f.boss->StartRage();
    f.StepTo(t0 + 5);
    f.SetBossHealth(0);
    f.Step();
    EXPECT_EQ(f.boss->bossState, BossState::Death);
    EXPECT_EQ(f.boss->rageState, RageState::FinishRage);
    // A listener to this action has to bear being called twice for one rage.
    EXPECT_EQ(finished, 2) << "the end of the rage, then once more by the defeat";
    // Unlike the end at 17.4 s, a defeat puts nothing back, so a rageState of FinishRage does not
    // prove that the normal values have returned.
    EXPECT_FLOAT_EQ(f.boss->damage, f.boss->ragedamage);
    EXPECT_FLOAT_EQ(f.boss->speedMove, 350);
    EXPECT_EQ(f.boss->cameraShake, f.boss->cameraShakeRage);
    EXPECT_EQ(f.match->gm_state, GM_State::FinishHim);
}

TEST(BossSlowMotion, LastsItsScaledDurationAndIsNotLeftBehindByARage) {
    FightWorld f{BossActs()};
    Settle(f);
    f.boss->StartSlowMotion(1);
    EXPECT_FLOAT_EQ(f.world.time().timeScale(), 0.2f);
    // The duration counts in slowed time: 1 s at a scale of 0.2 takes 5 s, or 300 frames. 290
    // frames fall just short and 302 are just past.
    f.Step(290);  // 4.83 s of real time, 0.97 s scaled
    EXPECT_FLOAT_EQ(f.world.time().timeScale(), 0.2f);
    f.Step(12);
    EXPECT_FLOAT_EQ(f.world.time().timeScale(), 1.0f);

    // The rage stops every routine of the boss, the slow motion's too: the
    // game must not stay slowed for the rest of the fight.
    f.boss->StartSlowMotion(1);
    f.boss->StartRage();
    EXPECT_FLOAT_EQ(f.world.time().timeScale(), 1.0f);
}

TEST(BossSlowMotion, TheDefeatsSlowMotionGivesWayToTheFatalitys) {
    FightWorld f{BossActs()};
    Settle(f);
    // 0.25 s at a scale of 0.2 runs out after 75 frames. The fatality takes over at frame 30 and
    // the check comes at frame 150, well after the first would have reset the scale.
    f.boss->StartSlowMotion(0.25f);
    f.Step(30);
    f.boss->StartFatality();  // the fatality clip's own slow motion
    f.Step(120);
    EXPECT_FLOAT_EQ(f.world.time().timeScale(), 0.2f)
        << "the defeat's slow motion ending must not cut the fatality short";
    f.boss->FinishFatality();
    EXPECT_FLOAT_EQ(f.world.time().timeScale(), 1.0f);
}

// Reduce motion makes both slow motions less slow (none at its last step);
// they still end after the same game time.
TEST(BossSlowMotion, ReducedMotionSlowsLess) {
    // Step 1 lies halfway between the usual 0.2 and full speed.
    for (const auto& [step, scale] : {std::pair{1, 0.6f}, std::pair{2, 1.0f}}) {
        FightWorld f{BossActs()};
        Settle(f);
        // Has to precede StartSlowMotion, whose scale is checked with no frame in between.
        GameSettings::Of(f.world).Set("reduce_motion", step);
        f.boss->StartSlowMotion(1);
        EXPECT_FLOAT_EQ(f.world.time().timeScale(), scale) << step;
        f.boss->StartFatality();
        // The second slow motion starts while the first still runs, and the scales do not
        // multiply: 0.6 stays 0.6, not 0.36.
        EXPECT_FLOAT_EQ(f.world.time().timeScale(), scale) << step;
    }
}

}  // namespace
