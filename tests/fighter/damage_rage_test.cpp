/*
 * Checks what a blow does to the fighter and how taken blows build up to rage. Damage lowers
 * health, charges the meter and sets off sound, flash, shake, rumble and a short freeze, depending
 * on the fighter's state; a full meter waits until rage is started, which triples punch damage for
 * five seconds. Further tests cover low health, death, recoil and pausing. Time moves only through
 * the stepping helpers, so the expected values rest on frame counts at 60 frames per second.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_device.h"
#include "engine/core/rumble.h"
#include "engine/render/camera.h"
#include "engine/render/hit_stop.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/ui_image.h"
#include "presentation/CameraManager.h"
#include "presentation/SFX_Manager.h"
#include "settings/GameSettings.h"
#include "support/case_printer.h"
#include "support/fight_world.h"

namespace fightertest {
namespace {

using Tokens = std::vector<std::string>;

// The fight world with the fighter's bars, flash, rage button, rage loop and
// fist effects, and a boss whose blows shake the camera.
class DamageRage : public FightTest {
public:
    int finished = 0;  // finishrage raised
    int started = 0;   // startrage raised

    void SetUp() override {
        // An odd strength, so the halving on a block shows whether it is done in whole numbers.
        boss->cameraShake = 5;
        // Counts how often each event is raised, since several tests need to tell one finishrage
        // from two.
        fighter->finishrage.listen([this] { ++finished; });
        fighter->startrage.listen([this] { ++started; });
        Step();
    }

    float Health() const { return fighter->healthcomponent->health; }
    // Hits of 0 damage charge the meter without costing health. The fighter must be in a state
    // that takes hits, or the loop would never end.
    void FillRage() {
        while (!fighter->preparingRage) fighter->Damage(0);
    }
};

// The defaults describe a hit that is ignored: no loss, sound, flash, shake, rumble or freeze. A
// case names only what differs from that.
struct HitCase {
    const char* what;
    PlayerState state;
    bool finishHim = false;
    float healthLoss = 0;
    float shake = 0;
    const char* sound = nullptr;  // nullptr: the hit is ignored
    bool flashes = false;
    float rumble = 0;  // the pad's low motor; 0: no pulse
    float hold = 0;    // seconds the look holds still
    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.what; }
};

class Hits : public DamageRage, public ::testing::WithParamInterface<HitCase> {};

TEST_P(Hits, ByStateAndPhase) {
    const HitCase& c = GetParam();
    fighter->setEnabled(false);  // no health check: only the hit itself
    fighter->playerState = c.state;
    fighter->inFinishHim = c.finishHim;  // as the match sets it
    auto& spark = world.createObject("Spark").addComponent<engine::ParticleEffect>();
    spark.burst = 1;
    fighter->ps_block = &spark;
    fighter->Damage(6);
    // Read before the step, so it shows that the hit itself starts the spark. With a burst of 1
    // the effect has something to emit.
    EXPECT_EQ(spark.isEmitting(), c.state == PlayerState::Block) << "the guard's spark";
    Step();
    const bool taken = c.sound != nullptr;
    EXPECT_FLOAT_EQ(100 - Health(), c.healthLoss);
    // The bar is compared with health out of 100; an ignored hit leaves it full.
    EXPECT_FLOAT_EQ(healthBar->fillAmount, taken ? Health() / 100 : 1.0f);
    // Every hit taken adds 3.5 to the fighter's meter and 0.75 to the boss's. A blocked hit counts
    // in full, although it costs only a sixth of the damage.
    EXPECT_FLOAT_EQ(fighter->currentRageValue, taken ? 3.5f : 0.0f);
    EXPECT_FLOAT_EQ(boss->currentRageValue, taken ? 0.75f : 0.0f);
    EXPECT_NEAR(camera->shakeAmplitude(), c.shake * camera->pixelsPerStrength, 1e-3);
    if (taken) {
        EXPECT_EQ(Sounded(c.sound), 1);
    }
    // Together with the check above, this rules out a hit that plays both the damage and the block
    // sound.
    EXPECT_EQ(Sounded("damage") + Sounded("block"), taken ? 1 : 0);
    EXPECT_EQ(flash->object().activeSelf(), c.flashes);
    const auto& pulses = world.system<engine::RumbleSystem>().pulses();
    // Fatal on failure, because the first pulse is read below.
    ASSERT_EQ(pulses.size(), c.rumble > 0 ? 1u : 0u);
    if (c.rumble > 0) {
        EXPECT_FLOAT_EQ(pulses[0].low, c.rumble);
    }
    EXPECT_EQ(BlockState() == engine::animHash("Block.Shake_Block"), c.state == PlayerState::Block);
    // Measures the whole freeze: the leading kFrame stands for the step already taken above, and
    // the search adds the time until the hold ends, looking for at most a second. Without a freeze
    // the result is just kFrame, which is also what such cases expect.
    const double held =
        kFrame + (engine::hitStopHolding(world)
                      ? SecondsUntil([&] { return !engine::hitStopHolding(world); }, 1)
                      : 0);
    // A hold ends on a whole frame, so the measure may be off by up to one: 0.14 s is 8.4 frames.
    EXPECT_NEAR(held, c.hold > 0 ? c.hold : kFrame, kFrame) << "the freeze as the blow lands";
}

// The last two cases leave all expected effects at their defaults, so they check that a hit does
// nothing during the finishing phase or after death.
INSTANTIATE_TEST_SUITE_P(
    DamageRage, Hits,
    ::testing::Values(HitCase{.what = "unblocked",
                              .state = PlayerState::Idle,
                              .healthLoss = 6,
                              .shake = 5,
                              .sound = "damage",
                              .flashes = true,
                              .rumble = 0.8f,
                              .hold = 0.14f},
                      // A sixth of the damage, half the shake in whole numbers (5 / 2 = 2).
                      HitCase{.what = "blocked",
                              .state = PlayerState::Block,
                              .healthLoss = 1,
                              .shake = 2,
                              .sound = "block",
                              .rumble = 0.35f,
                              .hold = 0.06f},
                      HitCase{.what = "frozen",
                              .state = PlayerState::Static,
                              .healthLoss = 6,
                              .shake = 5,
                              .sound = "damage",
                              .flashes = true,
                              .rumble = 0.8f,
                              .hold = 0.14f},
                      HitCase{.what = "finishHim", .state = PlayerState::Idle, .finishHim = true},
                      HitCase{.what = "dead", .state = PlayerState::Death}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.what); });

// With rumble turned off in the settings, neither a hit nor a block rumbles.
TEST_F(DamageRage, RumbleOffInTheSettingsLeavesThePadStill) {
    // Disabled so that the fighter's own update cannot replace the state written below; calling
    // Damage directly still works.
    fighter->setEnabled(false);
    auto& rumble = world.system<engine::RumbleSystem>();
    GameSettings::Of(world).Set("rumble", 0);
    fighter->Damage(6);
    fighter->playerState = PlayerState::Block;
    fighter->Damage(6);
    Step();
    // Covers two hits, the first unblocked and the second on the guard.
    EXPECT_EQ(rumble.count(), 0u);
    GameSettings::Of(world).Set("rumble", 1);
    // The state is still Block, so the single pulse expected here is that of a blocked hit. No
    // step lies between the setting and the hit, so the setting must be read at the moment of the
    // hit.
    fighter->Damage(6);
    EXPECT_EQ(rumble.count(), 1u) << "on again, at once";
}

TEST_F(DamageRage, FlashFadesIn0_15sAndASecondHitRestartsIt) {
    fighter->Damage(1);
    EXPECT_TRUE(flash->object().activeSelf());
    EXPECT_EQ(flash->color, (engine::Color{1, 0, 0, 1}));
    Step(3);
    EXPECT_LT(flash->color.a, 1.0f);
    fighter->Damage(1);  // 0.05 s after the first
    EXPECT_EQ(flash->color.a, 1.0f) << "the flash starts again from full red";
    // A flash lasts 9 frames. These 8 bring the first hit to 11 frames ago, past its own end,
    // while the second flash still has one frame to go.
    Step(8);
    EXPECT_TRUE(flash->object().activeSelf()) << "the first flash's end must not cut the second";
    Step();
    EXPECT_FALSE(flash->object().activeSelf());
    // Alpha ends at 0 while the red stays, and the next hit has to bring alpha back to 1.
    EXPECT_EQ(flash->color, (engine::Color{1, 0, 0, 0}));
}

TEST_F(DamageRage, LowHealthWarnsOnceAndDeathComesAtTheNextHealthCheck) {
    // Leaves 20 of 100, a fill of exactly 0.2, which must still count as enough. The next hit
    // leaves 0.14, which must not.
    fighter->Damage(80);
    Step();
    EXPECT_FALSE(fighter->danger) << "a fill of 0.2 is not low";
    fighter->Damage(6);  // 14 left
    Step();
    EXPECT_TRUE(fighter->danger);
    EXPECT_EQ(interface->currentStateHash(4), engine::animHash("Danger.Danger"));
    // Health drops to 8 while the warning is already on, and it must not sound again.
    fighter->Damage(6);
    Step(2);
    EXPECT_EQ(Sounded("danger"), 1) << "the warning sounds once per match";

    // A frozen fighter dies when it is released.
    fighter->StartRage();
    Step(10);
    fighter->StartStaticMode();
    // Far more than the health left, so the result shows that health stops at 0 and does not turn
    // negative.
    fighter->Damage(500);
    EXPECT_EQ(Health(), 0.0f);
    EXPECT_EQ(healthBar->fillAmount, 0.0f);
    // Health is 0 during these frames, yet the frozen state must hold off both the death and its
    // event.
    Step(3);
    EXPECT_EQ(fighter->playerState, PlayerState::Static);
    EXPECT_EQ(finished, 0);
    fighter->FinishStaticMode();
    Step();
    EXPECT_EQ(fighter->playerState, PlayerState::Death);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(fighter->audioSource->isPlaying()) << "the rage loop ends with the fighter";
    EXPECT_FALSE(fistLeft->isEmitting());
    // The layer number goes up with each state name, so the list must keep the animator's layer
    // order: movement, arms, block.
    int layer = 0;
    for (const char* state : {"Move.Death", "Arms.Death", "Block.Death"})
        EXPECT_EQ(fighterAnimator->currentStateHash(layer++), engine::animHash(state)) << state;
    EXPECT_EQ(Sounded("death"), 1);
    EXPECT_EQ(match->gm_state, GM_State::Gameover);
    EXPECT_EQ(fighter->Rage, true) << "the rage routine stopped with the fighter";
    // 400 frames are longer than the five seconds of a rage, so a rage routine still running would
    // have raised the event a second time.
    Step(400);
    EXPECT_EQ(finished, 1) << "death raises finishrage once";
}

TEST_F(DamageRage, DeathRaisesFinishRageWithoutRage) {
    fighter->Damage(500);
    Step();
    EXPECT_EQ(fighter->playerState, PlayerState::Death);
    EXPECT_EQ(finished, 1);
    // The count of 1 belongs to the fatal hit; this later one must not add to it.
    fighter->Damage(5);
    EXPECT_EQ(Sounded("damage"), 1) << "a dead fighter takes no more hits";
}

TEST_F(DamageRage, TwentyNineHitsFillTheMeterAndThenItWaits) {
    for (int i = 0; i < 28; ++i) fighter->Damage(0);
    EXPECT_FALSE(fighter->preparingRage);
    // 28 hits of 3.5 make 98 of 100, just short of ready. The next one brings 101.5 and fills the
    // meter.
    EXPECT_NEAR(rageMeter->fillAmount, 0.98f, 1e-4);
    Tap("S");
    EXPECT_FALSE(fighter->Rage) << "key S does nothing while the meter is not full";
    fighter->Damage(0);
    Step();
    EXPECT_TRUE(fighter->preparingRage);
    EXPECT_TRUE(rageButton->activeSelf());
    EXPECT_EQ(interface->currentStateHash(0), engine::animHash("Base.Rage_Button"));
    EXPECT_EQ(Sounded("rage_ready"), 1);
    fighter->Damage(0);
    // 29 hits make 101.5, so the value is neither cut to 100 nor raised by the thirtieth hit.
    EXPECT_FLOAT_EQ(fighter->currentRageValue, 29 * 3.5f) << "no gain while ready";
}

TEST_F(DamageRage, AMeterFilledExactlyToTheTopIsReady) {
    // 3.5 and 7 have exact float values, so the second hit meets the limit with no rounding to
    // blur the comparison.
    fighter->maxRage = 7;  // two hits of 3.5 fill it with nothing over
    fighter->Damage(0);
    EXPECT_FALSE(fighter->preparingRage);
    fighter->Damage(0);
    ASSERT_FLOAT_EQ(fighter->currentRageValue, fighter->maxRage);
    EXPECT_TRUE(fighter->preparingRage) << "a full meter, not only an overfull one, is ready";
    EXPECT_TRUE(rageButton->activeSelf());
    EXPECT_FLOAT_EQ(rageMeter->fillAmount, 1.0f);
}

TEST_F(DamageRage, RageTriplesPunchesAndDrainsTheMeterInFiveSeconds) {
    FillRage();
    // The punches below can only land while the fighter is in contact with the boss.
    TouchBoss();
    Tap("S");
    EXPECT_TRUE(fighter->Rage);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(rageButton->activeSelf());
    EXPECT_EQ(interface->currentStateHash(0), engine::animHash("Base.RageMode"));
    EXPECT_TRUE(fighter->audioSource->isPlaying());
    // Filling by hits left 101.5, so starting rage must set the value and not just keep it;
    // otherwise the drain would start above full.
    EXPECT_FLOAT_EQ(fighter->currentRageValue, 100) << "the meter is reset to full";
    Step();
    EXPECT_TRUE(fistLeft->isEmitting());
    EXPECT_TRUE(fistRight->isEmitting());

    float health = bossHealth->health;
    Tap("Z");
    Step(2);
    // The normal punch of 0.3 three times over.
    EXPECT_NEAR(health - bossHealth->health, 0.9f, 1e-4) << "three times the damage";

    Step(148);  // 2.5 s into the rage
    // Half of five seconds should leave half the meter. The tolerance of 0.02 is 0.1 s of
    // draining, which covers the frames spent on the taps.
    EXPECT_NEAR(rageMeter->fillAmount, 0.5f, 0.02f);
    // The end is caught between two checks: rage is still on shortly before its 300 frames are
    // over and off four frames later.
    Step(146);
    EXPECT_TRUE(fighter->Rage);
    Step(4);
    EXPECT_FALSE(fighter->Rage);
    EXPECT_FALSE(fighter->preparingRage);
    EXPECT_EQ(fighter->currentRageValue, 0);
    EXPECT_EQ(rageMeter->fillAmount, 0);
    // The tripled damage has to be undone, or the next rage would triple it again.
    EXPECT_FLOAT_EQ(fighter->damage, 0.3f);
    EXPECT_FALSE(fighter->audioSource->isPlaying());
    EXPECT_FALSE(fistLeft->isEmitting());
    EXPECT_EQ(interface->currentStateHash(0), engine::animHash("Base.Idle"));
    EXPECT_EQ(finished, 1);

    health = bossHealth->health;
    boss->bossState = BossState::Idle;  // not guarding
    Tap("Z");
    Step(2);
    EXPECT_NEAR(health - bossHealth->health, 0.3f, 1e-4);
    // The landed punch charges a third of a blow taken, the blow its 3.5.
    EXPECT_FLOAT_EQ(fighter->currentRageValue, fighter->rageAdd / 3) << "the meter charges again";
    fighter->Damage(0);
    EXPECT_FLOAT_EQ(fighter->currentRageValue, fighter->rageAdd / 3 + 3.5f);
}

TEST_F(DamageRage, AnUnblockedHitKnocksTheFistsBackForTheRecoilOnly) {
    // 0.35 s is 21 frames, and the two punches below are thrown on either side of that limit.
    fighter->recoilTime = 0.35f;
    fighter->recoilKick = 40;
    const float y = fighter->object().localPosition().y;
    fighter->Damage(1);
    // No step comes before this check, so the knock back must happen within Damage itself.
    EXPECT_FLOAT_EQ(fighter->object().localPosition().y, y - 40) << "no knock back";
    Step(12);  // 0.2 s
    Tap("Z");
    EXPECT_NE(ArmsState(), fighter->_anim_punch_left) << "a punch thrown through the recoil";
    // Together with the 12 frames before, these make 22, one more than the recoil lasts.
    Step(10);
    Tap("Z");
    EXPECT_EQ(ArmsState(), fighter->_anim_punch_left) << "the recoil outlasted its time";

    // A hit taken on the guard leaves the fighter free to act.
    StepSeconds(1);
    Press("Space");
    Step();
    // The hit must come while the block is up. Only a few frames pass until the punch, far fewer
    // than the recoil time, so a recoil started here would stop it.
    fighter->Damage(1);
    Release("Space");
    Step();
    Tap("Z");
    EXPECT_EQ(ArmsState(), fighter->_anim_punch_left) << "a blocked hit recoiled";
}

TEST_F(DamageRage, StopRageEndsEffectsButNotTheRage) {
    FillRage();
    fighter->StartRage();
    Step(10);
    fighter->StopRage();
    EXPECT_FALSE(fighter->audioSource->isPlaying());
    // Stopping raises finishrage at once. The rage itself runs on with its tripled damage, and its
    // real end raises the event again, which makes two.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(fighter->Rage);
    EXPECT_FLOAT_EQ(fighter->damage, 0.9f);
    // With the 10 frames before, this goes past the five seconds of the rage.
    Step(300);
    EXPECT_FALSE(fighter->Rage);
    EXPECT_FLOAT_EQ(fighter->damage, 0.3f);
    EXPECT_EQ(finished, 2);
}

TEST_F(DamageRage, APausedFightTakesNoFightInputAndResumesWhereItStopped) {
    FillRage();
    TouchBoss();
    const float health = bossHealth->health;
    Tap("Z");
    Step(3);
    ASSERT_EQ(fighter->playerState, PlayerState::Attack);
    match->Pause();
    // Punches, block, the rage key and the rage button while paused.
    for (const char* key : {"Z", "X", "Space", "S"}) Tap(key);
    // Starting rage by a direct call, not by the key, has to be refused during a pause as well.
    fighter->StartRage();
    // Two seconds, far longer than the punch's cooldown of 0.25 s, so a cooldown that ran on
    // during the pause would show as Idle below.
    Step(120);
    EXPECT_EQ(bossHealth->health, health - 0.3f) << "only the punch before the pause landed";
    EXPECT_EQ(x3->comboList, Tokens{"HL"}) << "no token from a paused key";
    EXPECT_FALSE(fighter->Rage);
    EXPECT_TRUE(fighter->preparingRage);
    EXPECT_EQ(fighter->playerState, PlayerState::Attack) << "the punch waits out the pause";

    // Without an argument Pause toggles, so the second call resumes the fight.
    match->Pause();
    // The cooldown is 15 frames. Those spent before the pause count, so after 11 more the punch is
    // still running and the next frame ends it.
    Step(11);  // the rest of the 0.25 s cooldown
    EXPECT_EQ(fighter->playerState, PlayerState::Attack);
    Step();
    EXPECT_EQ(fighter->playerState, PlayerState::Idle);
    Tap("S");
    EXPECT_TRUE(fighter->Rage) << "input counts again after the pause";
}

TEST_F(DamageRage, AnIdleOrBlockingFighterWaitsOutThePause) {
    TouchBoss();
    const float health = bossHealth->health;
    // With an argument Pause sets the state outright, whatever it was before.
    match->Pause(true);
    Tap("Z");
    Step();
    EXPECT_EQ(fighter->playerState, PlayerState::Idle) << "a paused punch would lock Attack";
    EXPECT_EQ(bossHealth->health, health);
    match->Pause(false);
    Press("Space");
    Step();
    ASSERT_EQ(fighter->playerState, PlayerState::Block);
    match->Pause(true);
    Step(30);
    EXPECT_EQ(fighter->playerState, PlayerState::Block);
    Release("Space");
    // The key is already up, but the guard stays while paused. It drops on the first step after
    // the fight resumes, with no new input needed.
    Step(30);
    EXPECT_EQ(fighter->playerState, PlayerState::Block) << "a release while paused waits";
    match->Pause(false);
    Step();
    EXPECT_EQ(fighter->playerState, PlayerState::Idle);
}

}  // namespace
}  // namespace fightertest
