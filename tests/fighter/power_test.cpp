#include <string>
#include <vector>

#include "support/case_printer.h"
#include "support/fight_world.h"

namespace fightertest {
namespace {

using Tokens = std::vector<std::string>;

struct ComboCase {
    Tokens fed;
    const char* fires;  // the power's arms state, or nullptr for none
    // GoogleTest finds this friend by argument lookup, so a failing case prints its tokens instead
    // of raw bytes.
    friend void PrintTo(const ComboCase& c, std::ostream* os) {
        *os << casetext::join(c.fed) << " -> " << (c.fires ? c.fires : "no power");
    }
};

class PowerCombos : public FightTest, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(PowerCombos, TheTrackersLastTokensPickThePower) {
    // Both trackers get every token, just as they do from a real punch, so three-token and
    // four-token powers compete on the same input.
    for (const auto& t : GetParam().fed) {
        x3->AddCombo(t);
        x4->AddCombo(t);
    }
    Step();
    if (!GetParam().fires) {
        // The tracker checks below are skipped here, because tokens that fire nothing are not used
        // up.
        EXPECT_EQ(fighter->playerState, PlayerState::Idle);
        return;
    }
    EXPECT_EQ(fighter->playerState, PlayerState::Power);
    EXPECT_EQ(ArmsState(), engine::animHash(GetParam().fires));
    // Emptied trackers cannot fire a second power with the same tokens.
    EXPECT_TRUE(x3->comboList.empty());
    EXPECT_TRUE(x4->comboList.empty());
}

// Only the newest tokens count. LR LL HL HR LR ends in HL HR LR, which is the fireball, while HL
// HR LR LL leaves HR LR LL in the shorter tracker and matches nothing. A BL between punches breaks
// a sequence in the same way.
INSTANTIATE_TEST_SUITE_P(
    Sequences, PowerCombos,
    ::testing::Values(
        ComboCase{{"HL", "HR", "LR"}, "Arms.Power_Fireball"},
        ComboCase{{"HL", "LL", "LR"}, "Arms.Power_Kick"},
        ComboCase{{"HL", "HR", "HR", "HL"}, "Arms.Power_Claw"},
        ComboCase{{"LL", "LL", "HR", "HR"}, "Arms.Power_Slap"},
        ComboCase{{"LR", "LL", "HL", "HR", "LR"}, "Arms.Power_Fireball"},  // older tokens drop out
        ComboCase{{"HL", "HR", "HR", "HL", "HR", "LR"}, "Arms.Power_Fireball"},
        ComboCase{{"HL", "HR", "LR", "LL"}, nullptr}, ComboCase{{"HL", "BL", "HR", "LR"}, nullptr},
        ComboCase{{"HL", "HR", "BL", "HR", "HL"}, nullptr}, ComboCase{{"HR", "LR"}, nullptr}));

TEST_F(FightTest, TokensFromRealPunchesFireAfterAnyPause) {
    for (const char* key : {"Z", "M"}) {
        Tap(key);
        // A hundred frames also outlast the 15-frame cooldown, so the next punch is not refused.
        Step(100);  // tokens never expire
    }
    Tap("N");
    Step(16);  // the cooldown ends after frame 15; the power fires on frame 16
    EXPECT_EQ(fighter->playerState, PlayerState::Power);
    EXPECT_EQ(ArmsState(), engine::animHash("Arms.Power_Fireball"));
}

TEST_F(FightTest, APunchOnTheFrameOfACompletedComboIsThrownInstead) {
    for (const char* t : {"HL", "HR", "LR"}) x3->AddCombo(t);
    // The punch is handled ahead of the combo. Its HL pushes the oldest token out of the
    // three-token tracker, so HL HR LR becomes HR LR HL and no longer spells the fireball.
    Tap("Z");
    EXPECT_EQ(fighter->playerState, PlayerState::Attack);
    EXPECT_EQ(x3->currentCombo, "HRLRHL");
}

TEST_F(FightTest, GunParameterHoldsACompletedComboUntilItIsCleared) {
    for (const char* t : {"HL", "LL", "LR"}) x3->AddCombo(t);
    fighterAnimator->setBool("Gun", true);
    // Held back for five frames, the combo must still be whole afterwards: the tokens are not
    // consumed until a power really starts.
    Step(5);
    EXPECT_EQ(fighter->playerState, PlayerState::Idle);
    EXPECT_EQ(x3->currentCombo, "HLLLLR");
    fighterAnimator->setBool("Gun", false);
    Step();
    EXPECT_EQ(fighter->playerState, PlayerState::Power);
}

// Plain functions, not member pointers: the sanitizer build misreads calls
// through member pointers here.
struct Timing {
    const char* name;
    void (*start)(CharacterBehaviour&);
    Power* (*power)(FightTest&);
    // Each power arms with its own attack state, so the test compares against this value and not
    // just against Idle.
    AttackState attack;
    int armedAt;   // frame whose end first shows the power armed
    int disarmAt;  // first frame whose end shows it disarmed again
    // For the fireball, 0.2 + 0.3 s gives frame 30, another 0.3 s gives 48 and the last 0.2 s
    // gives 60. It is the one power here that disarms before the fighter is Idle; the others do
    // both on the same frame.
    int idleAt;    // first frame whose end shows the fighter Idle
    friend void PrintTo(const Timing& c, std::ostream* os) { *os << c.name; }
};

class PowerTiming : public FightTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(PowerTiming, WindUpWindowAndReturnToIdleToTheFrame) {
    const Timing& t = GetParam();
    Power* power = t.power(*this);
    t.start(*fighter);
    // The value -1 means not seen yet, so an event that never happens fails the comparison below.
    int armed = -1, disarmed = -1, idle = -1;
    // The limit of 90 lies above the longest expected run of 60 frames, so a power that never ends
    // fails the test instead of hanging it.
    for (int frame = 1; frame <= 90 && idle < 0; ++frame) {
        Step();
        if (armed < 0 && power->attackState == t.attack) armed = frame;
        // A power is also Idle during its wind-up, so disarming counts only once it has been seen
        // armed.
        if (armed > 0 && disarmed < 0 && power->attackState == AttackState::Idle) disarmed = frame;
        if (fighter->playerState == PlayerState::Idle)
            idle = frame;
        else
            EXPECT_EQ(fighter->playerState, PlayerState::Power) << frame;
    }
    EXPECT_EQ(armed, t.armedAt);
    EXPECT_EQ(disarmed, t.disarmAt);
    EXPECT_EQ(idle, t.idleAt);
    // Nothing was touched, so nothing was dealt.
    EXPECT_FLOAT_EQ(bossHealth->health, 100);
}

// At 60 frames a second: kick 0.5 s + 0.2 s, claw 0.4 + 0.3, slap 0.3 + 0.2,
// fireball 0.2 + 0.3 + 0.3 + 0.2.
INSTANTIATE_TEST_SUITE_P(
    Powers, PowerTiming,
    ::testing::Values(
        Timing{"Kick", [](CharacterBehaviour& c) { c.PowerKick(); },
               [](FightTest& f) { return f.kick; }, AttackState::PunchRight, 30, 42, 42},
        Timing{"Claw", [](CharacterBehaviour& c) { c.PowerClaw(); },
               [](FightTest& f) { return f.claw; }, AttackState::PunchLeft, 24, 42, 42},
        Timing{"Slap", [](CharacterBehaviour& c) { c.PowerSlap(); },
               [](FightTest& f) { return f.slap; }, AttackState::PunchRight, 18, 30, 30},
        Timing{"Fireball", [](CharacterBehaviour& c) { c.PowerFireball(); },
               [](FightTest& f) { return f.fireball; }, AttackState::PunchUpRight, 30, 48, 60}),
    [](const auto& info) { return info.param.name; });

TEST_F(FightTest, FireballIsLaunchedFromTheFighterAfterAFifthOfASecond) {
    const int shoot = engine::animHash("Shot.Shoot");
    fighter->object().setPosition({40, 30, 0});
    // The anchor moves along with the fighter; otherwise the fighter would walk off towards it
    // during the wind-up and the expected position would be wrong.
    anchor->setPosition({40, 30, 0});
    fighter->PowerFireball();
    // A fifth of a second is 12 frames, so the shot must not show after 11 and must show after one
    // more.
    Step(11);
    EXPECT_NE(fireballAnimator->currentStateHash(0), shoot);
    Step();
    EXPECT_EQ(fireballAnimator->currentStateHash(0), shoot);
    // The shot takes the fighter's x and starts 55 units below it: 30 - 55 = -25.
    EXPECT_EQ(fireballAnimator->object().position(), glm::vec3(40, -25, 0));
}

struct PowerHitCase {
    BossState bossState;
    int hits;    // counted by the match
    int points;  // pending in the open chain
    float health;
    friend void PrintTo(const PowerHitCase& c, std::ostream* os) {
        *os << casetext::name(c.bossState) << ", " << c.hits << " hits";
    }
};

class PowerHit : public FightTest, public ::testing::WithParamInterface<PowerHitCase> {};

TEST_P(PowerHit, LandsOnceWithItsOwnDamageAndAHundredPoints) {
    const PowerHitCase& c = GetParam();
    boss->bossState = c.bossState;
    int collisions = 0;
    kick->action_collision.listen([&] { ++collisions; });
    TouchBoss();
    fighter->damage = 100;  // the power's damage is its own, not the fighter's
    fighter->PowerKick();
    Step(45);
    EXPECT_EQ(collisions, 1) << "touching on every frame of the window still hits once";
    EXPECT_EQ(match->currentHits, c.hits);
    EXPECT_EQ(match->scoreToAdd, c.points);
    EXPECT_FLOAT_EQ(bossHealth->health, c.health);
    EXPECT_EQ(fighter->playerState, PlayerState::Idle);
}

INSTANTIATE_TEST_SUITE_P(Boss, PowerHit,
                         ::testing::Values(PowerHitCase{BossState::Death, 1, 100,
                                                        100},  // the dead boss counts nothing
                                           PowerHitCase{BossState::Idle, 2, 120,
                                                        93}));  // the boss's 20 and the power's 100

// A kick used to land with a jab's crack: each power has its own impact now,
// and the body's thud still sounds under it.
TEST_F(FightTest, APowerLandsWithItsOwnImpactInPlaceOfAPunchs) {
    sfx->sfx_hit_body = {fightpieces::Clip("body0", 60)};
    kick->sfx_impact = fightpieces::Clip("kick_impact", 60);
    TouchBoss();
    fighter->PowerKick();
    Step(45);
    EXPECT_EQ(Sounded("kick_impact"), 1);
    EXPECT_EQ(Sounded("body0"), 1);
    EXPECT_EQ(Sounded("hit0") + Sounded("hit1"), 0) << "no punch impact on a power's blow";

    slap->sfx_impact = {};  // a power without its own lands as a punch does
    fighter->PowerSlap();
    Step(45);
    EXPECT_EQ(Sounded("hit0") + Sounded("hit1"), 1);
    EXPECT_EQ(Sounded("body0"), 2);
}

TEST_F(FightTest, PowerGateAndWhatStopCoroutinesDisarms) {
    fighter->playerState = PlayerState::Death;
    fighter->PowerKick();
    EXPECT_EQ(fighter->playerState, PlayerState::Death);

    fighter->playerState = PlayerState::Idle;
    fighter->PowerSlap();
    // The slap is armed from frame 18 and disarmed at 30, so frame 20 falls inside its window.
    Step(20);
    ASSERT_EQ(slap->attackState, AttackState::PunchRight);
    fighter->PowerClaw();  // refused while a power runs
    EXPECT_EQ(ArmsState(), engine::animHash("Arms.Power_Slap"));

    // These three are armed by hand so that one call shows which powers it resets: fireball and
    // kick go back to Idle, while claw and the running slap keep their state.
    for (Power* p : {fireball, kick, claw}) p->attackState = AttackState::PunchLeft;
    fighter->StopCoroutines();
    EXPECT_EQ(fireball->attackState, AttackState::Idle);
    EXPECT_EQ(kick->attackState, AttackState::Idle);
    EXPECT_EQ(claw->attackState, AttackState::PunchLeft);
    EXPECT_EQ(slap->attackState, AttackState::PunchRight);
}

TEST_F(FightTest, APowerRoutineEndsInIdleEvenIfTheFighterWasFrozen) {
    fighter->PowerSlap();
    Step(5);
    fighter->StartStaticMode();
    // With the 5 frames above this makes 35, past the slap's end at 30. The routine survives the
    // freeze and replaces Static with Idle when it finishes.
    Step(30);
    EXPECT_EQ(fighter->playerState, PlayerState::Idle);
    EXPECT_FALSE(fighter->enabled()) << "the hook stays off until released";
}

}  // namespace
}  // namespace fightertest
