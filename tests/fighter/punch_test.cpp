/*
 * Plays the fighter's punches, block, following and freezing frame by frame and checks what each
 * frame leaves behind. Input arrives either as keys, which the fighter reads on the next frame, or
 * as direct calls such as BlockDown(), which act at once and skip the reading of keys. An accepted
 * punch or block leaves a token in a combo tracker and changes the fighter's state, so the tests
 * read both, along with the arming of the fists and the animator's state. The times follow from 60
 * frames a second and are counted after the frame that threw the punch: the fist disarms on frame
 * 6 and the cooldown ends on frame 15.
 */
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_device.h"
#include "settings/GameSettings.h"
#include "support/case_printer.h"
#include "support/fight_world.h"

namespace fightertest {
namespace {

using Tokens = std::vector<std::string>;

struct DispatchCase {
    std::vector<std::string> keys;  // going down in the same frame
    std::string token;
    const char* armsState;
    AttackState left;
    AttackState right;
    friend void PrintTo(const DispatchCase& c, std::ostream* os) {
        *os << casetext::join(c.keys) << " -> " << c.token;
    }
};

class PunchDispatch : public FightTest, public ::testing::WithParamInterface<DispatchCase> {};

// All keys go down before the single Step(), so the fighter sees them in one frame and must
// choose. With X, M and Space down, X wins: the token is LL, the left fist is armed with
// PunchUpLeft and the right one stays Idle.
TEST_P(PunchDispatch, TakesTheFirstOfZXNMThenSpace) {
    const DispatchCase& c = GetParam();
    for (const auto& k : c.keys) Press(k);
    Step();
    // A later input of the same frame would add a second token or arm the other fist.
    EXPECT_EQ(x3->comboList, Tokens{c.token});
    EXPECT_EQ(x4->comboList, Tokens{c.token});
    EXPECT_EQ(fighter->playerState, PlayerState::Attack);
    EXPECT_EQ(ArmsState(), engine::animHash(c.armsState));
    EXPECT_EQ(left->attackState, c.left);
    EXPECT_EQ(right->attackState, c.right);
}

// Each row pairs a key with one further down the order. N and M both use the right fist, so in
// that row only the token LR, the arms state and PunchUpRight tell which of the two won.
INSTANTIATE_TEST_SUITE_P(
    Keys, PunchDispatch,
    ::testing::Values(
        DispatchCase{
            {"Z", "N"}, "HL", "Arms.Punch_Left", AttackState::PunchLeft, AttackState::Idle},
        DispatchCase{{"X", "M", "Space"},
                     "LL",
                     "Arms.Punch_Up_Left",
                     AttackState::PunchUpLeft,
                     AttackState::Idle},
        DispatchCase{
            {"N", "M"}, "LR", "Arms.Punch_Up_Right", AttackState::Idle, AttackState::PunchUpRight},
        DispatchCase{
            {"M", "Space"}, "HR", "Arms.Punch_Right", AttackState::Idle, AttackState::PunchRight}));

TEST_F(FightTest, PunchGateRefusesAttackBlockStaticAndDeathWithoutAToken) {
    for (PlayerState s :
         {PlayerState::Attack, PlayerState::Block, PlayerState::Static, PlayerState::Death}) {
        // A state set by hand starts no cooldown, so nothing changes it behind the test's back.
        // PunchLeft() is called directly to reach the method's own gate, without the reading of
        // keys in between.
        fighter->playerState = s;
        fighter->PunchLeft();
        EXPECT_TRUE(x3->comboList.empty()) << engine::enumName(s);
        // A dead fighter leaving Death would die a second time at its next health check.
        EXPECT_EQ(fighter->playerState, s);
        EXPECT_EQ(left->attackState, AttackState::Idle) << engine::enumName(s);
    }
    // A punch key while the cooldown runs is lost as well.
    fighter->playerState = PlayerState::Idle;
    // X goes down on frame 1 of the 15, far from the last tenth of a second in which a press can
    // be kept, so HL stays the only token.
    Tap("Z");
    Tap("X");
    EXPECT_EQ(x3->comboList, Tokens{"HL"});
}

// The state gate refuses a punch before its token is recorded; Gun refuses it afterwards. HL
// therefore reaches the tracker while the state, the fist and the arms stay as they were, and a
// combo can grow from punches that were never thrown.
TEST_F(FightTest, GunParameterRefusesThePunchButKeepsItsToken) {
    fighterAnimator->setBool("Gun", true);
    Tap("Z");
    EXPECT_EQ(x3->comboList, Tokens{"HL"});
    EXPECT_EQ(fighter->playerState, PlayerState::Idle);
    EXPECT_EQ(left->attackState, AttackState::Idle);
    EXPECT_NE(ArmsState(), engine::animHash("Arms.Punch_Left"));
}

// Both ends are checked from either side: armed after 5 frames and disarmed after 6, Attack after
// 5 + 1 + 8 = 14 and Idle after 15. A duration that shifts by one frame in either direction fails.
TEST_F(FightTest, CooldownAndArmingRunOutToTheFrame) {
    Tap("Z");  // 0.1 s armed = 6 frames, 0.25 s cooldown = 15 frames
    Step(5);
    EXPECT_EQ(left->attackState, AttackState::PunchLeft);
    Step();
    EXPECT_EQ(left->attackState, AttackState::Idle) << "disarmed on the 6th frame";
    Step(8);
    EXPECT_EQ(fighter->playerState, PlayerState::Attack);
    Step();
    EXPECT_EQ(fighter->playerState, PlayerState::Idle) << "Idle on the 15th frame";
    // A fist that touched nothing dealt nothing.
    EXPECT_FLOAT_EQ(bossHealth->health, 100);
}

struct BufferCase {
    const char* name;
    bool buffer;    // the Controls setting
    int pressedAt;  // frames after the punch; its 0.25 s cooldown ends on frame 15
    bool thrown;    // the second punch is thrown as the cooldown ends
    friend void PrintTo(const BufferCase& c, std::ostream* os) { *os << c.name; }
};

class PressBuffer : public FightTest, public ::testing::WithParamInterface<BufferCase> {};

TEST_P(PressBuffer, KeepsAPressOfTheCooldownsLastTenthForItsEnd) {
    const BufferCase& c = GetParam();
    GameSettings::Of(world).Set("press_buffer", c.buffer ? 1 : 0);
    Tap("Z");
    // Tap() runs a frame of its own, so the press falls on frame pressedAt and the steps after it
    // reach frame 15. For 9 that is 8 + 1 + 6; for 15 it is 14 + 1 + 0.
    Step(c.pressedAt - 1);
    Tap("X");
    Step(15 - c.pressedAt);
    EXPECT_EQ(x3->comboList, c.thrown ? (Tokens{"HL", "LL"}) : Tokens{"HL"});
    EXPECT_EQ(ArmsState() == engine::animHash("Arms.Punch_Up_Left"), c.thrown)
        << "thrown on the frame the cooldown ends, not later";
    EXPECT_EQ(fighter->playerState, c.thrown ? PlayerState::Attack : PlayerState::Idle);
    // Long enough for the second punch's own cooldown to end as well: a press that stayed in the
    // buffer would be thrown again here and add a third token.
    Step(30);
    EXPECT_EQ(x3->comboList.size(), c.thrown ? 2u : 1u) << "one press, one punch";
}

// A tenth of a second is 6 frames, so 15 - 6 = 9 is the earliest press that is kept and 8 is one
// frame too soon. Even a press on frame 15 needs the buffer, because the cooldown sets Idle only
// after that frame's hooks have run.
INSTANTIATE_TEST_SUITE_P(
    Cases, PressBuffer,
    ::testing::Values(BufferCase{"a tenth before the end", true, 9, true},
                      BufferCase{"on the last frame", true, 15, true},
                      BufferCase{"earlier than a tenth", true, 8, false},
                      BufferCase{"on the last frame, buffer off", false, 15, false},
                      BufferCase{"a tenth before, buffer off", false, 9, false}),
    casetext::TestName());

TEST_F(FightTest, RepeatedSwooshesVaryInPitch) {
    fighter->sfx_swosh_h = fightpieces::Clip("swoosh_high");
    std::vector<float> pitches;
    // One Tap() and 20 steps outlast the 15 frames of cooldown, so each of the four presses throws
    // a punch and sounds its swoosh.
    for (int i = 0; i < 4; ++i) {
        Tap("Z");
        Step(20);
    }
    // The cast is to a reference, so a world running on another audio device throws std::bad_cast
    // here instead of yielding a null pointer.
    auto& device =
        dynamic_cast<engine::HeadlessAudioDevice&>(world.system<engine::AudioSystem>().device());
    for (const auto& v : device.voices())
        if (v.clip->file == "swoosh_high") pitches.push_back(v.pitch);
    // An ASSERT, because the comparisons below index the vector and need its elements to exist.
    ASSERT_EQ(pitches.size(), 4u);
    for (float p : pitches) {
        EXPECT_GE(p, 1 - sfx->pitchVariation);
        EXPECT_LE(p, 1 + sfx->pitchVariation);
    }
    EXPECT_NE(pitches[0], pitches[1]) << "two swooshes alike";
    EXPECT_NE(pitches[1], pitches[2]);
}

TEST_F(FightTest, ArmedFistHitsOnceWithTheFightersDamageOfThatMoment) {
    TouchBoss();
    // A disarmed fist overlapping the boss does nothing.
    Step(3);
    EXPECT_FLOAT_EQ(bossHealth->health, 100);
    EXPECT_EQ(match->currentHits, 0);

    fighter->PunchRight();
    // Changing the damage between throw and contact shows when it is read: the boss loses 0.9, so
    // the value counts at the moment the fist lands, not when PunchRight() was called.
    fighter->damage = 0.9f;  // as the rage would, after the punch was thrown
    Step();
    EXPECT_FLOAT_EQ(bossHealth->health, 100 - 0.9f);
    EXPECT_EQ(right->attackState, AttackState::Idle) << "the first touching frame disarms";
    Step(10);
    EXPECT_FLOAT_EQ(bossHealth->health, 100 - 0.9f) << "further contact frames deal nothing";
    EXPECT_EQ(match->currentHits, 1);
}

// Space stays down for five frames, yet the token belongs to the start of the block, not to each
// frame of it. The second BL appears only after a release and a new press. The block plays in its
// own animator states, so the arms remain in Arms.Idle meanwhile.
TEST_F(FightTest, HeldBlockAddsOneTokenAndEndsOnRelease) {
    Press("Space");
    Step(5);
    EXPECT_EQ(fighter->playerState, PlayerState::Block);
    EXPECT_EQ(x3->comboList, Tokens{"BL"}) << "one token at the start of the block only";
    EXPECT_EQ(ArmsState(), engine::animHash("Arms.Idle"));
    EXPECT_EQ(BlockState(), engine::animHash("Block.Block"));
    Release("Space");
    Step();
    EXPECT_EQ(fighter->playerState, PlayerState::Idle);
    EXPECT_EQ(BlockState(), engine::animHash("Block.Idle"));
    Tap("Space");
    EXPECT_EQ(x3->comboList, (Tokens{"BL", "BL"}));
}

// The key is already down on frame 1, but the block cannot start while the state is Attack. Idle
// arrives at the end of frame 15, so the fighter first acts on the held key in frame 16, without a
// new press, and BL follows HL.
TEST_F(FightTest, BlockHeldDuringCooldownStartsWhenTheFighterIsIdle) {
    Tap("Z");
    Press("Space");
    Step(14);  // frame 14 of the cooldown
    EXPECT_EQ(fighter->playerState, PlayerState::Attack);
    Step();  // the cooldown sets Idle after this frame's hooks
    EXPECT_EQ(fighter->playerState, PlayerState::Idle);
    Step();
    EXPECT_EQ(fighter->playerState, PlayerState::Block);
    EXPECT_EQ(x3->comboList, (Tokens{"HL", "BL"}));
}

// The public calls take effect without a Step() and feed the fatality tracker, whereas a block by
// the Space key feeds x3 outside the finish-him phase.
TEST_F(FightTest, PublicBlockGatesAndFeedsTheFatalityTracker) {
    fighter->BlockDown();
    EXPECT_EQ(fighter->playerState, PlayerState::Block);
    EXPECT_EQ(combo->comboList, Tokens{"BL"}) << "outside the finish-him phase too";
    EXPECT_TRUE(x3->comboList.empty());
    fighter->BlockUp();
    EXPECT_EQ(fighter->playerState, PlayerState::Idle);
    EXPECT_EQ(BlockState(), engine::animHash("Block.Idle"));
    // Neither call may touch these two states: a BlockUp() that set Idle regardless would free a
    // frozen fighter or revive a dead one. The token count after the loop shows that a refused
    // block records nothing.
    for (PlayerState s : {PlayerState::Static, PlayerState::Death}) {
        fighter->playerState = s;
        fighter->BlockDown();
        fighter->BlockUp();
        EXPECT_EQ(fighter->playerState, s);
    }
    EXPECT_EQ(combo->comboList, Tokens{"BL"});
}

TEST_F(FightTest, FinishHimSendsPunchAndBlockTokensToTheFatalityTracker) {
    match->FinishHim();
    Tap("N");
    // Lets the punch's cooldown run out, since a block does not start while the state is Attack.
    Step(15);
    Tap("Space");
    EXPECT_EQ(combo->comboList, (Tokens{"LR", "BL"}));
    EXPECT_TRUE(x3->comboList.empty());
    EXPECT_TRUE(x4->comboList.empty());
}

struct FollowCase {
    glm::vec3 start;
    glm::vec3 anchorAt;
    glm::vec3 offset;
    glm::vec3 expected;  // after one frame; a step is 50 / 60 units
    friend void PrintTo(const FollowCase& c, std::ostream* os) {
        *os << "from " << c.start << " to " << c.anchorAt << " + " << c.offset;
    }
};

class Follow : public FightTest, public ::testing::WithParamInterface<FollowCase> {};

// The target is the anchor plus the offset, in x and y only; z ends at 0 whatever the start, the
// anchor and the offset hold.
TEST_P(Follow, MovesOneStepAlongTheLineOrLandsOnThePoint) {
    const FollowCase& c = GetParam();
    fighter->object().setPosition(c.start);
    anchor->setPosition(c.anchorAt);
    fighter->offset = c.offset;
    Step();
    glm::vec3 p = fighter->object().position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
    EXPECT_EQ(p.z, 0.0f);
}

constexpr float kStep = 50.0f / 60.0f;

INSTANTIATE_TEST_SUITE_P(
    Points, Follow,
    ::testing::Values(
        FollowCase{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        FollowCase{{1, 2, 7}, {0, 0, 9}, {1, 2, 5}, {1, 2, 0}},  // on the point: only z changes
        FollowCase{{0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0}, {0.5f, 0, 0}},
        FollowCase{{0, 0, 0}, {30, 0, 0}, {0, 40, 0}, {kStep * 0.6f, kStep * 0.8f, 0}},
        FollowCase{{10, 10, 0}, {10, 10, 0}, {-100, 0, 0}, {10 - kStep, 10, 0}}));

TEST_F(FightTest, FollowRunsInAttackBlockAndPowerButNotInDeath) {
    anchor->setPosition({100, 0, 0});
    for (PlayerState s :
         {PlayerState::Attack, PlayerState::Block, PlayerState::Power, PlayerState::Death}) {
        // Back to the start for each state, so that x afterwards is the movement of a single
        // frame. The anchor is 100 units away, too far to be reached in one step.
        fighter->object().setPosition({0, 0, 0});
        fighter->playerState = s;
        Press("Space");  // keeps a block held
        Step();
        EXPECT_NEAR(fighter->object().position().x, s == PlayerState::Death ? 0.0f : kStep, 1e-4f)
            << engine::enumName(s);
    }
}

TEST_F(FightTest, FreezingStopsThePunchAndTheHookUntilRelease) {
    Tap("Z");
    fighter->StartStaticMode();
    EXPECT_EQ(fighter->playerState, PlayerState::Static);
    EXPECT_FALSE(fighter->enabled());
    EXPECT_EQ(left->attackState, AttackState::Idle);
    EXPECT_EQ(ArmsState(), engine::animHash("Arms.Idle"));
    EXPECT_EQ(BlockState(), engine::animHash("Block.Idle"));
    // 20 frames outlast the 15 of the cooldown, so a routine that survived the freeze would have
    // set Idle by now and released the fighter early.
    Step(20);
    EXPECT_EQ(fighter->playerState, PlayerState::Static)
        << "the stopped cooldown must not set Idle";
    Tap("X");
    EXPECT_EQ(x3->comboList, Tokens{"HL"}) << "a frozen fighter reads no input";

    fighter->FinishStaticMode();
    EXPECT_EQ(fighter->playerState, PlayerState::Idle);
    EXPECT_TRUE(fighter->enabled());
    Tap("X");
    EXPECT_EQ(fighter->playerState, PlayerState::Attack);
}

// Death takes precedence over freezing: StartStaticMode() must leave the hook on as well as the
// state alone, and FinishStaticMode() must not turn Death into Idle.
TEST_F(FightTest, FreezingAndReleaseLeaveADeadFighterDead) {
    fighter->playerState = PlayerState::Death;
    fighter->StartStaticMode();
    EXPECT_EQ(fighter->playerState, PlayerState::Death);
    EXPECT_TRUE(fighter->enabled());
    fighter->FinishStaticMode();
    EXPECT_EQ(fighter->playerState, PlayerState::Death);
}

class MirroredMove : public FightTest, public ::testing::WithParamInterface<PlayerState> {};

TEST_P(MirroredMove, PlaysTheBossMoveAfterAFifthOfASecondUnlessFrozenOrDead) {
    const int moveLeft = engine::animHash("Move.Move_Left");
    fighter->playerState = GetParam();
    fighter->Move(moveLeft);
    // With the hook off, the fighter's own update cannot end a Block for which no key is held. The
    // delayed move runs on all the same, so only the state under test decides whether it plays.
    fighter->setEnabled(false);  // the state stays as set
    Step(11);
    EXPECT_NE(fighterAnimator->currentStateHash(0), moveLeft);
    Step();
    bool plays = GetParam() != PlayerState::Static && GetParam() != PlayerState::Death;
    EXPECT_EQ(fighterAnimator->currentStateHash(0) == moveLeft, plays) << "12 frames = 0.2 s";
}

INSTANTIATE_TEST_SUITE_P(States, MirroredMove,
                         ::testing::Values(PlayerState::Idle, PlayerState::Attack,
                                           PlayerState::Block, PlayerState::Power,
                                           PlayerState::Static, PlayerState::Death));

// The missing sampler is met on every frame that follows, but it may be logged only once. Keys
// pressed meanwhile must leave neither a token nor a change of state.
TEST_F(FightTest, WithoutASamplerTheFighterReportsOnceAndReadsNoInput) {
    world.destroy(*controls);
    Step();
    Tap("Z");
    Press("Space");
    Step(3);
    EXPECT_EQ(fighter->playerState, PlayerState::Idle);
    EXPECT_TRUE(x3->comboList.empty());
    EXPECT_EQ(log.count("has no ControlsManager"), 1);
}

}  // namespace
}  // namespace fightertest
