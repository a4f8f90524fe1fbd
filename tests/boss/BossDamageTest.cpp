/*
 * Strikes the boss or sets its health inside a FightWorld, steps the simulated clock, and reads
 * back health, score chain, rage, animation, camera shake and match state. Tables cover what
 * depends on the boss's state and the kind of blow; single tests cover the timed sequences of
 * rising, defeat and fatality. Most tests run one frame before they force a state, so the forced
 * values land on a fight that is already running. Health is set against a full bar of 120, so a
 * bar fill is health divided by 120 even where the boss starts at 100.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/scene_event.h"
#include "engine/render/hit_stop.h"
#include "support/case_printer.h"
#include "support/fight_world.h"

namespace {

// The defaults describe a plain blow of 2 that lands on an unguarded boss, and a row names only
// what differs. Rows use designated initializers, so they must keep the order in which the fields
// are declared here.
struct BlowCase {
    const char* name;
    BossState state;
    bool fighterEnraged = false;
    int attack;
    float healthChange = -2;  // for a blow of 2
    int hitsCounted = 1;      // hits left in the open chain (0 when it was closed)
    int points = 20;
    bool chainClosed = false;
    float bossRage = 10;
    // A pointer to member, because the animation hash belongs to the boss instance and can be read
    // only once a row's world exists.
    int BossBehaviour::*headReaction = nullptr;  // nullptr: the head does not react
    bool blood = true;
    bool drawsLater = true;  // a new state 0.4 s later
    // GoogleTest finds this through argument-dependent lookup and prints the row's name instead of
    // its raw bytes.
    friend void PrintTo(const BlowCase& c, std::ostream* os) { *os << c.name; }
};

constexpr auto kUp = &BossBehaviour::_anim_hit_up;
constexpr auto kLeft = &BossBehaviour::_anim_hit_left;
constexpr auto kRight = &BossBehaviour::_anim_hit_right;

// The last reaction before each blow is the upper one, so "unchanged" shows.
const BlowCase kBlows[] = {
    {.name = "idle, left punch", .state = BossState::Idle, .attack = 3, .headReaction = kLeft},
    {.name = "idle, enraged upper punch",
     .state = BossState::Idle,
     .fighterEnraged = true,
     .attack = 1,
     .points = 40,
     .headReaction = kUp},
    {.name = "attack, right punch",
     .state = BossState::Attack,
     .attack = 4,
     .headReaction = kRight},
    {.name = "taunted, upper punch", .state = BossState::Taunted, .attack = 2, .headReaction = kUp},
    {.name = "idle, unknown blow",
     .state = BossState::Idle,
     .attack = 0,
     .headReaction = kUp,
     .blood = false},
    {.name = "block holds",
     .state = BossState::Block,
     .attack = 4,
     .healthChange = -1,
     .hitsCounted = 0,
     .points = 0,
     .chainClosed = true,
     .bossRage = 4,
     .blood = false,
     .drawsLater = false},
    {.name = "block breaks when enraged",
     .state = BossState::Block,
     .fighterEnraged = true,
     .attack = 4,
     .points = 40,
     .headReaction = kRight},
    {.name = "rage",
     .state = BossState::Rage,
     .attack = 3,
     .hitsCounted = 2,
     .points = 40,
     .bossRage = 0,
     .blood = false,
     .drawsLater = false},
    {.name = "static",
     .state = BossState::Static,
     .attack = 2,
     .hitsCounted = 2,
     .points = 40,
     .bossRage = 0,
     .blood = false,
     .drawsLater = false},
    {.name = "dead",
     .state = BossState::Death,
     .attack = 3,
     .healthChange = 0,
     .hitsCounted = 0,
     .points = 0,
     .bossRage = 0,
     .drawsLater = false},
    {.name = "dead, enraged",
     .state = BossState::Death,
     .fighterEnraged = true,
     .attack = 1,
     .healthChange = 0,
     .hitsCounted = 0,
     .points = 0,
     .bossRage = 0,
     .drawsLater = false},
};

class BossBlows : public ::testing::TestWithParam<BlowCase> {};

TEST_P(BossBlows, HealthPointsChainRageAndHeadByStateAndBlow) {
    const BlowCase& c = GetParam();
    FightWorld f(BossActs({.bossHealth = 100}));
    f.Step();
    f.boss->bossState = c.state;
    // A marker value. The last check of the test takes anything other than 99 as proof that a new
    // state was drawn.
    f.boss->durationState = 99;
    f.boss->_current_anim_head = f.boss->_anim_hit_up;
    f.fighter->Rage = c.fighterEnraged;
    // Both counters start from zero, so the table can give absolute results: one ordinary hit is
    // worth 20 points, and a hit that counts double is worth 40.
    f.match->currentHits = 0;
    f.match->scoreToAdd = 0;
    const float fighterRage = f.fighter->currentRageValue;

    f.boss->Damage(c.attack, 2);

    EXPECT_FLOAT_EQ(f.BossHealth(), 100 + c.healthChange);
    if (c.healthChange != 0) {
        // The bar is measured against 120, not against the 100 this boss starts with: a blow of 2
        // leaves 98, a fill of about 0.817. Rows that change no health skip this check.
        EXPECT_FLOAT_EQ(f.boss->ui_health->fillAmount, f.BossHealth() / 120);
    }
    EXPECT_EQ(f.match->currentHits, c.hitsCounted);
    // Where the blow closes the chain, the running score is not compared; only the hit count of 0
    // is.
    if (!c.chainClosed) {
        EXPECT_EQ(f.match->scoreToAdd, c.points);
    }
    EXPECT_FLOAT_EQ(f.boss->currentRageValue, c.bossRage);
    // The gain is checked only for a living boss and a fighter who is not enraged. It is taken as
    // a difference, so the rage the fighter starts with does not matter.
    if (c.state != BossState::Death && !c.fighterEnraged) {
        EXPECT_FLOAT_EQ(f.fighter->currentRageValue - fighterRage, f.fighter->rageAdd / 3)
            << "the fighter gains a third of its rageAdd";
    }
    if (c.headReaction) {
        EXPECT_EQ(f.boss->_current_anim_head, f.boss->*c.headReaction);
        // Layer 2 of the boss's animator is the head. The field and the layer are both checked,
        // since the field alone would not show that the reaction is playing.
        EXPECT_EQ(f.PlayingOn(2), f.boss->*c.headReaction);
    } else {
        EXPECT_EQ(f.PlayingOn(2), engine::animHash("Head.Idle")) << "no head reaction";
    }
    EXPECT_EQ(f.BloodShown(), c.blood ? 1 : 0);

    // Just past the 0.4 s after which a struck boss draws its next state.
    f.StepSeconds(0.45);
    EXPECT_EQ(f.boss->durationState != 99, c.drawsLater);
}

INSTANTIATE_TEST_SUITE_P(Table, BossBlows, ::testing::ValuesIn(kBlows), casetext::TestName());

// Turns an angle of 0 to 360 into one of -180 to 180, so tilts to either side compare as plain
// numbers: 350 becomes -10, 30 stays 30, and 180 becomes -180.
float SignedZ(const glm::quat& q) {
    float z = engine::toEulerDegrees(q).z;
    return z >= 180 ? z - 360 : z;
}

// The two side punches have mirrored bounds, -99 to 30 for attack 3 and -30 to 99 for attack 4.
// The upper punch is nearly even, -80 to 79.
TEST(BossHeadTilt, EachPunchTiltsTheHeadWithinItsBounds) {
    struct Case {
        int attack;
        float lo, hi;
    };
    for (Case c : {Case{3, -99, 30}, Case{4, -30, 99}, Case{1, -80, 79}}) {
        float seenLo = 1000, seenHi = -1000;
        // Every seed gets a fresh world, so each tilt is the result of one blow and not of several
        // added up.
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            FightWorld f(BossActs({.seed = seed}));
            f.Step();
            f.boss->bossState = BossState::Idle;
            f.boss->Damage(c.attack, 1);
            f.StepSeconds(0.25);  // the tilt takes 0.2 s
            const float z = SignedZ(f.head->rotation());
            // The angle was turned into a quaternion and back, hence the small tolerance here and
            // at the bounds.
            EXPECT_NEAR(z, std::round(z), 1e-3) << "whole degrees";
            EXPECT_GE(z, c.lo - 1e-3);
            EXPECT_LE(z, c.hi + 1e-3);
            seenLo = std::min(seenLo, z);
            seenHi = std::max(seenHi, z);
            f.StepSeconds(0.3);
            EXPECT_EQ(f.head->localRotation(), glm::quat(1, 0, 0, 0))
                << "reset by the hit recovery";
        }
        // Over 40 seeds the smallest and largest tilt must differ; a constant angle inside the
        // bounds would pass the checks above but fail here.
        EXPECT_LT(seenLo, seenHi) << "the angle is drawn";
    }
}

// The level is 9 less the whole tenths of the bar fill. Health 90.5 fills 0.754, seven tenths, so
// level 2; health 18 fills 0.15, so level 8. A full bar or one below a tenth matches no level, and
// the one shown before stays.
TEST(BossDamageLevels, LevelFollowsTheBarFillAndEdgesLeaveItAlone) {
    struct Case {
        float health;
        int level;  // -10: unchanged from the start
    };
    FightWorld f{BossActs()};
    int raised = 0;
    // Listens on every level's event, so the counter rises once for each level shown, whichever it
    // is.
    for (auto& s : f.damageBehaviour->damageSprites) s.especialsprite.listen([&] { ++raised; });
    for (Case c : {Case{120, -10}, Case{114, 0}, Case{102, 1}, Case{90.5f, 2}, Case{66, 4},
                   Case{42, 6}, Case{18, 8}, Case{6, 8}, Case{30, 7}}) {
        // The order of the cases matters: health 6 must follow 18 to show that level 8 is kept,
        // and 30 comes last to show that the level can also go back down.
        f.SetBossHealth(c.health);
        f.boss->CheckDamage();
        EXPECT_EQ(f.damageBehaviour->currentDam, c.level) << "health " << c.health;
        if (c.level >= 0) {
            EXPECT_EQ(f.damageBehaviour->headSpriteIdle->sprite, f.levelSprites[c.level]);
        }
    }
    // Levels 0, 1, 2, 4, 6, 8, 7 were shown; 6 health below 0.1 kept 8.
    EXPECT_EQ(raised, 7);
    f.damageBehaviour->SetSprites(7);
    EXPECT_EQ(raised, 7) << "the level already shown raises nothing";
}

// Five sprites cover levels 0 to 4, so level 8 has none. The level then stays at its initial -10,
// and two checks in a row log the problem only once.
TEST(BossDamageLevels, ShortSpriteListIsOneSceneErrorAndNoCrash) {
    FightWorld f(BossActs({.damageLevels = 5}));
    f.SetBossHealth(18);  // level 8
    f.boss->CheckDamage();
    f.boss->CheckDamage();
    EXPECT_EQ(f.damageBehaviour->currentDam, -10);
    EXPECT_EQ(f.log.count("damageSprites holds 5 entries"), 1);
    f.SetBossHealth(114);
    f.boss->CheckDamage();
    EXPECT_EQ(f.damageBehaviour->currentDam, 0) << "levels that exist still show";
}

// Fifteen percent of 120 is 18. Health 18.5 fills 0.154 and gives no warning; 17.5 fills 0.146 and
// does.
TEST(BossHealth, LowHealthWarningOnceAtFillBelowFifteenPercent) {
    FightWorld f{BossActs()};
    f.Step();
    f.SetBossHealth(18.5f);
    f.Step();
    EXPECT_FALSE(f.boss->danger);
    f.SetBossHealth(17.5f);
    f.Step();
    EXPECT_TRUE(f.boss->danger);
    EXPECT_EQ(f.interface->currentStateHash(6), engine::animHash("BossDanger.Danger"));
}

struct ZeroHealthCase {
    bool resurrection;
    int count;
    bool rises;
    int countAfter;
    int currentAfter;
};

// With resurrection on, one rise is taken off the count before the outcome is decided. A count of
// 1 drops to 0 and the boss rises; a count of 0 drops to -1 and it is defeated. With resurrection
// off, neither counter moves.
TEST(BossHealth, ZeroHealthRisesOrIsDefeated) {
    for (ZeroHealthCase c :
         {ZeroHealthCase{false, 2, false, 2, 0}, ZeroHealthCase{true, 0, false, -1, 1},
          ZeroHealthCase{true, 1, true, 0, 1}}) {
        FightWorld f{BossActs()};
        f.Step();
        f.boss->resurrection = c.resurrection;
        f.boss->count_resurrection = c.count;
        f.SetBossHealth(0);
        f.Step();
        // The boss enters Death in every row, even when it will rise. Only the match state tells
        // the two outcomes apart at this point.
        EXPECT_EQ(f.boss->bossState, BossState::Death);
        EXPECT_EQ(f.boss->count_resurrection, c.countAfter);
        EXPECT_EQ(f.boss->current_count_res, c.currentAfter);
        EXPECT_EQ(f.match->gm_state, c.rises ? GM_State::Game : GM_State::FinishHim)
            << "defeat opens the finish-him phase";
        // Longer than the rising, which takes about 4.2 s.
        f.StepSeconds(5);
        EXPECT_EQ(f.boss->bossState != BossState::Death, c.rises);
    }
}

TEST(BossResurrection, TimingFreezeAndHealthTwentyThenTen) {
    FightWorld f{BossActs()};
    f.Step();
    f.fighter->setEnabled(true);
    f.boss->resurrection = true;
    int finished = 0;
    f.boss->finishresaction.listen([&] { ++finished; });

    for (float expectedHealth : {20.0f, 10.0f}) {
        SCOPED_TRACE(expectedHealth);
        f.SetBossHealth(0);
        f.Step();
        ASSERT_EQ(f.boss->bossState, BossState::Death);
        f.boss->Damage(3, 5);
        EXPECT_EQ(f.BossHealth(), 0.0f) << "blows during the rising only spray blood";
        // Times count from the frame that found the health at zero. The fighter freezes at about
        // 1.0 s, health returns at 3.0 s, the fighter is released by 3.25 s and the boss leaves
        // Death at about 4.2 s. Most steps are probed 0.05 s before and after.
        const double t0 = f.world.time().time();
        f.StepTo(t0 + 0.95);
        EXPECT_NE(f.fighter->playerState, PlayerState::Static);
        f.StepTo(t0 + 1.05);
        EXPECT_EQ(f.fighter->playerState, PlayerState::Static) << "frozen from the second step";
        EXPECT_EQ(f.fighter->animator->speed, 0.0f);
        EXPECT_TRUE(f.boss->rage_eyes->activeSelf());
        f.StepTo(t0 + 2.95);
        EXPECT_EQ(f.BossHealth(), 0.0f);
        f.StepTo(t0 + 3.05);
        EXPECT_FLOAT_EQ(f.BossHealth(), expectedHealth);
        EXPECT_FLOAT_EQ(f.boss->ui_health->fillAmount, expectedHealth / 120);
        EXPECT_EQ(f.fighter->playerState, PlayerState::Static);
        f.StepTo(t0 + 3.25);
        EXPECT_EQ(f.fighter->playerState, PlayerState::Idle);
        EXPECT_TRUE(f.fighter->enabled());
        EXPECT_EQ(f.fighter->animator->speed, 1.0f);
        f.StepTo(t0 + 4.15);
        EXPECT_EQ(f.boss->bossState, BossState::Death);
        f.StepTo(t0 + 4.25);
        EXPECT_NE(f.boss->bossState, BossState::Death);
        EXPECT_FALSE(f.boss->rage_eyes->activeSelf());
    }
    // The event fires once for each completed rise. It is read before the third fall, which is a
    // defeat.
    EXPECT_EQ(finished, 2);

    f.SetBossHealth(0);
    f.Step();
    EXPECT_EQ(f.match->gm_state, GM_State::FinishHim) << "the third time is the defeat";
    f.StepSeconds(6);
    EXPECT_EQ(f.boss->bossState, BossState::Death);
}

TEST(BossResurrection, AFighterThatDiedMeanwhileIsNotReleased) {
    FightWorld f{BossActs()};
    f.Step();
    f.boss->resurrection = true;
    f.SetBossHealth(0);
    f.Step();
    const double t0 = f.world.time().time();
    f.StepTo(t0 + 1.5);
    // Set between the freeze at 1 s and the release after 3 s. The release must notice the change
    // and not put the fighter back to Idle.
    f.fighter->playerState = PlayerState::Death;  // a TNT still in flight got it
    f.StepTo(t0 + 5);
    EXPECT_EQ(f.fighter->playerState, PlayerState::Death);
    EXPECT_FALSE(f.fighter->enabled());
    EXPECT_EQ(f.fighter->animator->speed, 1.0f) << "its own animation plays on";
}

TEST(BossDefeat, StopsPunchesInFlightAndFinalFallSwitchesTheBossOff) {
    FightWorld f{BossActs()};
    f.Step();
    // Thrown before the health drops, so the punch is still in flight when the next frame finds
    // the boss defeated.
    f.attacks->RequestPunchLeft({0, 0, 0}, f.fighter, 5);
    f.SetBossHealth(0);
    f.Step();
    EXPECT_FALSE(f.attacks->punch_left_list[0]->activeSelf()) << "the defeat stops the punches";
    EXPECT_EQ(f.PlayingOn(1), engine::animHash("Arms.Death"));
    EXPECT_EQ(f.PlayingOn(3), engine::animHash("Mouth.Death"));

    // The final fall is a separate entry point, called by hand here. Only after it is the boss
    // component off and the Move layer in its death state.
    f.boss->Death();
    EXPECT_FALSE(f.boss->enabled());
    EXPECT_EQ(f.PlayingOn(0), engine::animHash("Move.Death"));
    const glm::vec3 at = f.boss->object().position();
    f.StepSeconds(1);
    EXPECT_EQ(f.boss->object().position(), at);
}

TEST(BossFatality, EntryPointsSetAndClearSlowMotionAndReachScenes) {
    FightWorld f{BossActs()};
    f.Step();
    f.boss->bossState = BossState::Idle;
    f.boss->durationState = 99;
    f.boss->StartFatality();
    f.Step(60);
    EXPECT_FLOAT_EQ(f.world.time().timeScale(), 0.2f) << "stays until something sets it back";
    f.boss->FinishFatality();
    EXPECT_FLOAT_EQ(f.world.time().timeScale(), 1.0f);

    // Content reaches the entry points through their descriptions.
    std::string error;
    // The arguments travel as generic values, an integer and a double, and are matched to Damage's
    // parameters. Full health of 120 less 2 gives 118.
    const engine::Value blow[] = {3, 2.0};
    ASSERT_TRUE(engine::SceneEvent::call(f.boss->object(), f.boss, "Damage", blow, error)) << error;
    EXPECT_FLOAT_EQ(f.BossHealth(), 118);

    f.match->ui_blood_screen = &f.world.createObject("BloodScreen");
    // Switched off first, so finding it active afterwards proves that the call arrived.
    f.match->ui_blood_screen->setActive(false);
    ASSERT_TRUE(engine::SceneEvent::call(f.boss->object(), f.boss, "ShowBloodScreen", {}, error));
    EXPECT_TRUE(f.match->ui_blood_screen->activeSelf());
}

// A blow shakes and holds the screen by its weight; none as much as a hit
// the fighter takes from a boss (whose shake is at least 7).
struct WeightCase {
    const char* name;
    BossState state;
    float damage;
    float shake;  // strength
    float hold;   // seconds the look holds still
    friend void PrintTo(const WeightCase& c, std::ostream* os) { *os << c.name; }
};

// Shake strength is 1.2 times the damage and half of that into a guard: 5 gives 6 on an open boss
// and 3 on a guarding one. Of these rows only the power blow that lands on the idle boss holds the
// screen.
const WeightCase kWeights[] = {
    {"a jab", BossState::Idle, 1.5f, 1.8f, 0},
    {"a power", BossState::Idle, 5, 6, 0.12f},
    {"a jab into the guard", BossState::Block, 1.5f, 0.9f, 0},
    {"a power into the guard", BossState::Block, 5, 3, 0},
    {"a jab on the raging boss", BossState::Rage, 1.5f, 1.8f, 0},
    {"a blow on the fallen boss", BossState::Death, 5, 6, 0},
};

class BlowWeight : public ::testing::TestWithParam<WeightCase> {};

TEST_P(BlowWeight, ShakesAndHoldsByDamage) {
    const WeightCase& c = GetParam();
    FightWorld f(BossActs({.bossHealth = 100}));
    f.Step();
    f.boss->bossState = c.state;
    f.boss->durationState = 99;
    f.boss->Damage(3, c.damage);
    f.Step();
    // The camera reports pixels, so the strength from the table is scaled by the camera's own
    // factor before comparing.
    EXPECT_NEAR(f.camera->shakeAmplitude(), c.shake * f.camera->pixelsPerStrength, 1e-3);
    // The hold began with the blow, one frame before this measurement starts, so the frame already
    // stepped is added back. The search gives up after 1 s.
    const double held =
        f.SecondsUntil([&] { return !engine::hitStopHolding(f.world); }, 1) + FightWorld::kFrame;
    // Without a hold of its own a landed blow still holds for its spray (none here).
    EXPECT_NEAR(held, std::max(c.hold, static_cast<float>(2 * FightWorld::kFrame)),
                FightWorld::kFrame);
}

INSTANTIATE_TEST_SUITE_P(Table, BlowWeight, ::testing::ValuesIn(kWeights), casetext::TestName());

}  // namespace
