#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "boss/BossWindUp.h"
#include "support/case_printer.h"
#include "support/fight_world.h"

namespace {

// A boss who holds his state (no draw of its own) and knows the tactics.
void Tactical(FightWorld& f, BossState state) {
    f.Step();
    f.boss->bossState = state;
    f.boss->durationState = 99;
    f.boss->guardAfterHits = 4;
    f.boss->guardWindow = 1;
    f.boss->guardTime = 1.5f;
    f.boss->counterDamage = 6;
    f.boss->counterDelay = 0.5f;
    f.boss->counterCooldown = 1;
    f.boss->punishTime = 1.2f;
    f.boss->punishDamage = 3;
}

struct FlurryCase {
    const char* name;
    int blows;
    float window;  // seconds
    bool guards;
    friend void PrintTo(const FlurryCase& c, std::ostream* os) { *os << c.name; }
};

// Blows a tenth of a second apart: all land before the first recovery's draw.
const FlurryCase kFlurries[] = {
    {"four blows inside the window", 4, 1.0f, true},
    {"three blows are no flurry", 3, 1.0f, false},
    {"four blows wider than the window", 4, 0.25f, false},
};

class BossFlurry : public ::testing::TestWithParam<FlurryCase> {};

TEST_P(BossFlurry, RaisesTheGuardAndHoldsItPastTheRecoveries) {
    const FlurryCase& c = GetParam();
    FightWorld f(BossActs({.bossHealth = 100}));
    Tactical(f, BossState::Idle);
    f.boss->guardWindow = c.window;
    for (int i = 0; i < c.blows; ++i) {
        if (i > 0) f.StepSeconds(0.1);
        f.boss->Damage(3, 1);
    }
    EXPECT_EQ(f.boss->bossState == BossState::Block, c.guards);
    EXPECT_FLOAT_EQ(f.BossHealth(), 100 - c.blows) << "the flurry's own blows land in full";
    if (!c.guards) return;
    EXPECT_TRUE(FightWorld::Plays(f.bossAnimator, 1, "Arms.Block"));
    // The blows' recoveries (0.4 s after each) would draw a new state.
    f.StepSeconds(1.2);
    EXPECT_EQ(f.boss->bossState, BossState::Block) << "a recovery cut the guard short";
    f.StepSeconds(0.4);
    EXPECT_LT(f.boss->currentDurationState, 0.2f) << "the state timer draws after the guard";
}

INSTANTIATE_TEST_SUITE_P(Cases, BossFlurry, ::testing::ValuesIn(kFlurries), casetext::TestName());

TEST(BossCounter, ABlowIntoTheGuardIsPunchedBackAfterAWindUpOncePerCooldown) {
    FightWorld f(BossActs({.bossHealth = 100}));
    auto& windUp = f.boss->object().addComponent<BossWindUp>();
    windUp.bossBehaviour = f.boss;
    Tactical(f, BossState::Block);
    const float before = f.fighterHealth->health;

    f.boss->Damage(3, 2);
    EXPECT_FLOAT_EQ(f.BossHealth(), 99) << "a guarded blow still takes half";
    const double shown = f.SecondsUntil([&] { return windUp.windUps == 1; }, 2);
    // Launched 0.5 s after the blow, it lands a tenth later; the wind-up leads by 0.4 s.
    EXPECT_NEAR(shown, 0.2, FightWorld::kFrame * 1.5);
    const double landed = f.SecondsUntil([&] { return f.fighterHealth->health < before; }, 2);
    EXPECT_NEAR(shown + landed, 0.6, FightWorld::kFrame * 1.5);
    EXPECT_FLOAT_EQ(f.fighterHealth->health, before - 6);

    // Within the cooldown another blow into the guard goes unanswered.
    f.boss->Damage(3, 2);
    EXPECT_LT(f.boss->counterIn, 0) << "a counter within its cooldown";
    f.StepSeconds(1.2);
    f.boss->Damage(3, 2);
    EXPECT_FLOAT_EQ(f.boss->counterIn, 0.5f) << "the cooldown is over";

    // The rage ends a pending counter.
    f.boss->bossState = BossState::Rage;
    f.Step();
    EXPECT_LT(f.boss->counterIn, 0);
}

TEST(BossPunish, ABlockedPunchOpensTheBossAndBlowsLandHarderForAWhile) {
    FightWorld f(BossActs({.bossHealth = 100}));
    Tactical(f, BossState::Attack);
    f.fighter->playerState = PlayerState::Block;
    f.fighter->Damage(3);
    EXPECT_EQ(f.boss->bossState, BossState::Idle) << "an open boss stops attacking";
    f.fighter->playerState = PlayerState::Idle;

    f.boss->Damage(3, 1);
    EXPECT_FLOAT_EQ(f.BossHealth(), 97) << "three times the blow while open";
    // The recovery of that blow does not end the opening: five blows (a flurry) still land hard.
    for (int i = 0; i < 4; ++i) {
        f.StepSeconds(0.2);
        f.boss->Damage(3, 1);
    }
    EXPECT_FLOAT_EQ(f.BossHealth(), 85);
    EXPECT_NE(f.boss->bossState, BossState::Block) << "no guard against a flurry while open";
    f.StepSeconds(0.5);
    f.boss->bossState = BossState::Idle;
    f.boss->Damage(3, 1);
    EXPECT_FLOAT_EQ(f.BossHealth(), 84) << "the opening is over";

    // A punch that lands on an unguarded fighter opens nothing.
    f.boss->bossState = BossState::Attack;
    f.fighter->Damage(3);
    EXPECT_EQ(f.boss->bossState, BossState::Attack);
}

struct BreakCase {
    const char* name;
    double guardFor;  // seconds the block is held before the heavy punch is thrown; < 0: none
    bool breaks;
    float taken;  // of its 6 damage
    friend void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }
};

// The heavy punch lands 0.1 s after it is thrown; a guard up 0.3 s before then holds.
const BreakCase kBreaks[] = {
    {"a guard held through the wind-up is knocked open", 0.9, true, 6},
    {"a guard raised as the blow falls holds", 0.1, false, 1},
    {"no guard: a plain blow", -1, false, 6},
};

class GuardBreak : public ::testing::TestWithParam<BreakCase> {};

TEST_P(GuardBreak, BreaksAHeldGuardButNotAFreshOne) {
    const BreakCase& c = GetParam();
    FightWorldOptions o = BossActs({.bossHealth = 100});
    o.bossActs = false;  // no punch of his own in between
    o.fighterActs = true;
    FightWorld f(o);
    f.Step();
    f.attacks->guardBreakDamage = 6;
    f.attacks->parryWindow = 0.3f;
    f.attacks->guardOpenTime = 0.8f;
    const float before = f.fighterHealth->health;
    if (c.guardFor >= 0) {
        f.Press("Space");
        f.StepSeconds(c.guardFor);
        ASSERT_EQ(f.fighter->playerState, PlayerState::Block);
    }
    f.attacks->GuardBreak();
    const double landed = f.SecondsUntil([&] { return f.fighterHealth->health < before; }, 1);
    EXPECT_NEAR(landed, 0.1, FightWorld::kFrame * 1.5);
    EXPECT_FLOAT_EQ(f.fighterHealth->health, before - c.taken);
    EXPECT_EQ(f.attacks->guardsBroken, c.breaks ? 1 : 0);
    EXPECT_EQ(f.attacks->breaksBlocked, !c.breaks && c.guardFor >= 0 ? 1 : 0);
    if (!c.breaks) {
        EXPECT_NE(f.BlockState(), engine::animHash("Block.Guard_Broken"));
        EXPECT_EQ(f.fighter->playerState == PlayerState::Block, c.guardFor >= 0)
            << "an answered heavy punch leaves the guard as it was";
        return;
    }
    EXPECT_EQ(f.BlockState(), engine::animHash("Block.Guard_Broken"));
    // The block still held: the guard stays open for its time, then comes back.
    f.StepSeconds(0.7);
    EXPECT_NE(f.fighter->playerState, PlayerState::Block) << "the guard closed while knocked open";
    f.StepSeconds(0.15);
    EXPECT_EQ(f.fighter->playerState, PlayerState::Block) << "the held block never came back";
    EXPECT_EQ(f.BlockState(), engine::animHash("Block.Block"));
}

INSTANTIATE_TEST_SUITE_P(Cases, GuardBreak, ::testing::ValuesIn(kBreaks), casetext::TestName());

}  // namespace
