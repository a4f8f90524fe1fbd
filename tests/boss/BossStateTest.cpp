/*
 * Checks how the boss draws its next state, how long a phase lasts and how it moves between
 * waypoints. The tests write BossBehaviour's fields directly to set up a situation, then make a
 * draw, step frames or call a single method. A wanted draw is forced by reseeding the world's
 * shared generator. Tests that count frames exactly use steps of 1/64 s, which floating point
 * holds without rounding, while the others use the world's normal frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "support/fight_world.h"

namespace {

// A seed whose first draw from [lo, hiExclusive) is `value`: drives the
// shared generator to a chosen outcome.
std::uint64_t SeedFor(int lo, int hiExclusive, int value) {
    // Seeds are tried in rising order, so a given value leads to the same seed on each run. The
    // result only helps if the code under test makes its first draw from the same range: an extra
    // draw before it, or other bounds, would give a different outcome.
    for (std::uint64_t s = 1; s < 100000; ++s) {
        engine::Random r(s);
        if (r.range(lo, hiExclusive) == value) return s;
    }
    // The test is marked as failed but carries on, so a usable seed still has to be returned.
    ADD_FAILURE() << "no seed gives " << value;
    return 1;
}

// A head pose clearly different from no rotation, so that a reset can be seen.
const glm::quat kTilted = engine::eulerDegrees(0, 0, 40);

TEST(BossStateDraw, EveryValueOfTheDrawMapsToItsState) {
    FightWorld f{BossActs()};
    // The 41 values split into 6 for Block, 3 for Taunted, 12 for Idle and 20 for Attack. At the
    // borders, 5 still blocks, 8 still taunts, 20 still idles and 21 is the first attack.
    for (int a = 0; a <= 40; ++a) {
        const BossState expected = a <= 5    ? BossState::Block
                                   : a <= 8  ? BossState::Taunted
                                   : a <= 20 ? BossState::Idle
                                             : BossState::Attack;
        // Each round starts from Idle, because a round before may have left another state, and
        // from values that a draw has to overwrite. Without the 9 and the 5 a clock that is never
        // reset could pass unnoticed.
        f.boss->bossState = BossState::Idle;
        f.boss->timeAttack = 9;
        f.boss->currentDurationState = 5;
        f.head->setLocalRotation(kTilted);
        // Seeded right before the draw, so that no other use of the shared generator can take the
        // chosen value first.
        f.world.random().setSeed(SeedFor(0, 41, a));
        f.boss->RandomState();

        SCOPED_TRACE("a = " + std::to_string(a));
        EXPECT_EQ(f.boss->bossState, expected);
        // Only the range is checked, since the seed was picked for the state and not for the
        // length.
        EXPECT_GE(f.boss->durationState, 1);
        EXPECT_LE(f.boss->durationState, 3);
        EXPECT_EQ(f.boss->currentDurationState, 0.0f);
        const bool headReset = f.head->localRotation() == glm::quat(1, 0, 0, 0);
        if (expected == BossState::Attack) {
            EXPECT_FALSE(headReset) << "an attack keeps the head where a hit threw it";
            EXPECT_EQ(f.boss->timeAttack, 0.0f);
            EXPECT_EQ(f.PlayingOn(1), engine::animHash("Arms.Idle"));
        } else {
            EXPECT_TRUE(headReset);
        }
        if (expected == BossState::Block) {
            EXPECT_EQ(f.PlayingOn(1), engine::animHash("Arms.Block"));
        }
        if (expected == BossState::Idle) {
            EXPECT_EQ(f.PlayingOn(1), engine::animHash("Arms.Idle"));
        }
        if (expected == BossState::Taunted) {
            // A taunt takes over all four layers, 0 to 3: Move, Arms, Head and Mouth.
            EXPECT_EQ(f.PlayingOn(0), engine::animHash("Move.Taunted"));
            EXPECT_EQ(f.PlayingOn(1), engine::animHash("Arms.Static"));
            EXPECT_EQ(f.PlayingOn(2), engine::animHash("Head.Static"));
            EXPECT_EQ(f.PlayingOn(3), engine::animHash("Mouth.Speak"));
            EXPECT_EQ(f.boss->audioSource->clip, f.boss->sfx_taunted);
            EXPECT_TRUE(f.boss->audioSource->isPlaying());
        }
    }
}

TEST(BossStateDraw, NoDrawInRageStaticOrDeath) {
    FightWorld f{BossActs()};
    for (BossState s : {BossState::Rage, BossState::Static, BossState::Death}) {
        f.boss->bossState = s;
        // 7 lies outside the 1 to 3 that a draw gives, so a redrawn length could not be mistaken
        // for it.
        f.boss->durationState = 7;
        f.boss->RandomState();
        EXPECT_EQ(f.boss->bossState, s);
        EXPECT_EQ(f.boss->durationState, 7) << "a gated draw changes nothing";
    }
}

// Frames of 1/64 s add up exactly, so "more than d seconds" is a frame count.
TEST(BossStateTimer, PhaseEndsOnTheFirstFrameWithMoreThanItsWholeSeconds) {
    FightWorld f{BossActs()};
    f.boss->bossState = BossState::Idle;
    f.boss->durationState = 1;
    int drawnOn = 0;
    for (int frame = 1; frame <= 80 && !drawnOn; ++frame) {
        f.world.step(1.0 / 64);
        // The new length may be 1 again, so a clock back at zero counts as a sign of the draw too.
        // It cannot trigger on the first frame, which leaves 1/64 s on the clock.
        if (f.boss->durationState != 1 || f.boss->currentDurationState == 0.0f) drawnOn = frame;
    }
    // 64 frames make exactly 1 s, which is not more than 1 s; the check
    // comes before the frame's time is added.
    EXPECT_EQ(drawnOn, 66);
}

TEST(BossStateTimer, TauntLastsUntilAHitThenBlocksForTwoSeconds) {
    FightWorld f{BossActs()};
    f.Step();
    f.boss->bossState = BossState::Taunted;
    const glm::vec3 start = f.boss->object().position();
    f.StepSeconds(10);
    EXPECT_EQ(f.boss->bossState, BossState::Taunted) << "a taunt never ends by itself";
    EXPECT_EQ(f.boss->object().position(), start) << "a taunting boss does not move";

    f.boss->Damage(static_cast<int>(AttackState::PunchLeft), 1);
    // The block follows the hit after a delay, and the two steps place it between about 0.35 s and
    // 0.45 s.
    f.StepSeconds(0.35);
    EXPECT_EQ(f.boss->bossState, BossState::Taunted);
    f.StepSeconds(0.1);
    EXPECT_EQ(f.boss->bossState, BossState::Block);
    EXPECT_EQ(f.boss->durationState, 2);
    // Counting the log lines shows that the change happens once and is not repeated on later
    // frames.
    EXPECT_EQ(f.log.count("FINISH ATTACK RANDOM STATE"), 1);
    EXPECT_EQ(f.log.count("finish TAUNTED, start block"), 1);
    EXPECT_EQ(f.PlayingOn(1), engine::animHash("Arms.Block"));
}

TEST(BossStateTimer, AttackPunchesEveryDelayPlusOneFrame) {
    FightWorld f{BossActs()};
    f.boss->bossState = BossState::Attack;
    // 140 frames of 1/64 s are about 2.2 s, so the attack phase cannot end while punches are being
    // counted.
    f.boss->durationState = 3;
    f.Step();  // pools are built on the first frame
    // The set-up frame may already have added its own time; both clocks go back to zero so that
    // the frame numbers below are exact.
    f.boss->currentDurationState = 0;
    f.boss->timeAttack = 0;
    std::vector<int> punchFrames;
    // Holds the punches active on the previous frame. A punch counts only when it turns active,
    // and it is erased once inactive so that a pooled object used again counts again.
    std::set<engine::SceneObject*> wasActive;
    for (int frame = 1; frame <= 140; ++frame) {
        f.world.step(1.0 / 64);
        for (auto* list : {&f.attacks->punch_left_list, &f.attacks->punch_right_list})
            for (auto& p : *list) {
                const bool now = p->activeSelf();
                if (now && !wasActive.count(p.get())) punchFrames.push_back(frame);
                if (now)
                    wasActive.insert(p.get());
                else
                    wasActive.erase(p.get());
            }
    }
    // 0.5 s is 32 frames; the punch comes when more than that has gathered,
    // and that frame restarts the clock without adding its own time.
    EXPECT_EQ(punchFrames, (std::vector<int>{34, 68, 102, 136}));
}

TEST(BossMovement, NewWaypointsRedrawTheSpeedOutsideTheRage) {
    FightWorld f{BossActs()};
    f.boss->object().setPosition({0, 1000, 0});
    // A blocking boss still moves, and the long duration keeps a state draw from interrupting the
    // 30 s watched below.
    f.boss->bossState = BossState::Block;
    f.boss->durationState = 1000;
    f.Step();
    EXPECT_EQ(f.boss->speedMove, 1.0f) << "the first waypoint keeps the scene's speed";

    std::set<float> xs;
    std::set<float> speeds;
    for (int i = 0; i < 60 * 30; ++i) {
        const float before = f.boss->currentDurationMove;
        f.Step();
        // The move clock falling back to zero marks the frame on which a new waypoint was taken.
        if (f.boss->currentDurationMove == 0.0f && before != 0.0f) {
            const float s = f.boss->speedMove;
            EXPECT_GE(s, 250.0f);
            EXPECT_LE(s, 300.0f);
            EXPECT_EQ(s, std::floor(s));
            speeds.insert(s);
            xs.insert(f.boss->waypointPosition.x);
            EXPECT_LE(std::abs(f.boss->waypointPosition.y), 0.5f) << "jitter within maxRangeMoveY";
            // The waypoint can be told by comparing x exactly, because the jitter is applied to y
            // alone.
            const int expectedAnim = f.boss->waypointPosition.x == 300   ? f.boss->_anim_idle
                                     : f.boss->waypointPosition.x == 100 ? f.boss->_anim_move_left
                                                                         : f.boss->_anim_move_right;
            EXPECT_EQ(f.boss->_currentanim, expectedAnim);
        }
    }
    EXPECT_EQ(xs, (std::set<float>{100, 300, 500})) << "every waypoint can be drawn";
    EXPECT_GT(speeds.size(), 3u);

    f.boss->bossState = BossState::Rage;
    // 350 is outside the 250 to 300 of a redraw, so one redraw during the five seconds would show.
    f.boss->speedMove = 350;
    f.StepSeconds(5);
    EXPECT_EQ(f.boss->speedMove, 350.0f) << "the rage keeps its speed at new waypoints";
}

TEST(BossMovement, StepsLandOnTheDestinationAndStopInFrozenStates) {
    FightWorld f{BossActs()};
    f.boss->bossState = BossState::Block;
    f.boss->durationState = 1000;
    f.Step();
    f.boss->object().setPosition({10, 20, 7});
    // The target is only 2 units away, less than one step at speed 300, so the boss has to stop on
    // it and not pass it.
    f.boss->waypointPosition = {12, 20};
    f.boss->speedMove = 300;
    f.boss->currentDurationMove = 0;
    f.boss->CheckMove();
    EXPECT_EQ(f.boss->object().position(), glm::vec3(12, 20, 0)) << "no overshoot, z is 0";
    // The distance is measured before the step and ignores z: counting the 7 units of depth would
    // give about 7.3.
    EXPECT_FLOAT_EQ(f.boss->currentDistanceToDirection, 2.0f);

    struct Frozen {
        BossState state;
        RageState rage;
    };
    // The first three freeze by state alone. Rage freezes only together with StartRage, since the
    // boss moves during the attack phase.
    for (Frozen c : {Frozen{BossState::Static, RageState::FinishRage},
                     Frozen{BossState::Death, RageState::FinishRage},
                     Frozen{BossState::Taunted, RageState::FinishRage},
                     Frozen{BossState::Rage, RageState::StartRage}}) {
        f.boss->bossState = c.state;
        f.boss->rageState = c.rage;
        f.boss->object().setPosition({0, 0, 0});
        f.boss->CheckMove();
        EXPECT_EQ(f.boss->object().position(), glm::vec3(0)) << static_cast<int>(c.state);
    }
}

TEST(BossMovement, MoveAnimationByWaypointIndex) {
    FightWorld f{BossActs()};
    f.Step();
    struct Case {
        int dir;
        // A pointer to member lets the table name the expected field, while its value is read from
        // this test's boss.
        int BossBehaviour::*expected;
    };
    // Index 3 is past the three waypoints and gets the same animation as index 2.
    for (Case c :
         {Case{1, &BossBehaviour::_anim_move_left}, Case{0, &BossBehaviour::_anim_idle},
          Case{2, &BossBehaviour::_anim_move_right}, Case{3, &BossBehaviour::_anim_move_right}}) {
        f.boss->AnimationMove(c.dir);
        EXPECT_EQ(f.boss->_currentanim, f.boss->*c.expected) << "dir " << c.dir;
        EXPECT_EQ(f.PlayingOn(0), f.boss->*c.expected);
    }
    // The fighter mirrors the move 0.2 s later, even when already playing it.
    f.fighter->playerState = PlayerState::Idle;
    f.boss->AnimationMove(1);
    // 0.25 s leaves three frames of margin after the 0.2 s delay.
    f.StepSeconds(0.25);
    EXPECT_EQ(f.fighter->animator->currentStateHash(0), engine::animHash("Move.Move_Left"));
}

TEST(BossMovement, NoWaypointsIsOneSceneErrorAndNoMove) {
    FightWorld f{BossActs()};
    f.boss->waypoints.clear();
    const glm::vec3 start = f.boss->object().position();
    f.StepSeconds(2);
    EXPECT_EQ(f.boss->object().position(), start);
    // Two seconds are about 120 frames, so a count of one shows that the error is not repeated on
    // each frame.
    EXPECT_EQ(f.log.count("'waypoints' is empty"), 1);
}

}  // namespace
