/*
 * Checks that a hit-stop freezes the animators and particle effects marked for it, for a span of
 * scaled time, while unmarked ones and timers run on. A hold starts from HitStop's play or from an
 * effect that asks for one as it plays, and takes effect in the world steps that follow. The
 * fixture has a marked and an unmarked animator on the same controller and a marked spray; tests
 * note their times or position, start a hold and compare after a few frames.
 */
#include "engine/render/hit_stop.h"
#include "anim_fixture.h"
#include "engine/core/routine.h"
#include "engine/render/particle_effect.h"

namespace animtest {
namespace {

using engine::animHash;

// A fight timer: done after its seconds of scaled time.
class FightTimer : public engine::Component {
    BB_COMPONENT(FightTimer)

public:
    bool done = false;
    // Waits on the same scaled clock the hold is measured in, and sets the flag only when the wait
    // is over.
    engine::Routine Wait(double seconds) {
        co_await engine::Seconds(seconds);
        done = true;
    }
};

class HitStopTest : public AnimTest {
public:
    engine::Animator* fist = nullptr;   // marked: holds
    engine::Animator* crowd = nullptr;  // not marked: runs on
    engine::ParticleEffect* spray = nullptr;
    engine::HitStop* stop = nullptr;

    void SetUp() override {
        AnimTest::SetUp();
        auto controller = makeController({{"Arms", {{"Idle", makeClip(10, true)}}}});
        animator->controller = controller;
        animator->hitStop = true;
        fist = animator;
        crowd = &world.createObject("Crowd").addComponent<engine::Animator>();
        crowd->controller = controller;
        spray = &world.createObject("Spray").addComponent<engine::ParticleEffect>();
        spray->hitStop = true;
        // A single particle without spread that outlives the test, so index 0 is the same one
        // throughout. At speed 8 it moves 1 unit along x in a frame of 1/8 s.
        spray->burst = 1;
        spray->rate = 0;
        spray->lifetime = 100;
        spray->spread = 0;
        spray->direction = 0;
        spray->speed = 8;
        stop = &world.createObject("Feel").addComponent<engine::HitStop>();
        stop->duration = 0.25f;  // two frames of 1/8 s
        spray->play();
        // One frame brings the particle into being; sprayX needs it, as at(0) throws on an empty
        // list.
        steps(1);
    }
    float sprayX() const { return spray->particles().at(0).position.x; }
};

TEST_F(HitStopTest, HoldsOnlyWhatIsMarkedForItsFramesWhileTimersRunOn) {
    auto& timer = world.createObject("Match").addComponent<FightTimer>();
    // As long as the hold itself, so it can finish in those two frames only if the hold does not
    // delay it.
    timer.startRoutine(timer.Wait(0.25));
    const float fistBefore = fist->currentStateTime(0);
    const float crowdBefore = crowd->currentStateTime(0);
    const float sprayBefore = sprayX();
    stop->play();
    steps(2);
    EXPECT_EQ(fist->currentStateTime(0), fistBefore) << "the fist moved during the hit-stop";
    EXPECT_EQ(sprayX(), sprayBefore) << "the spray moved during the hit-stop";
    EXPECT_FLOAT_EQ(crowd->currentStateTime(0), crowdBefore + 0.25f)
        << "an unmarked animator must not hold";
    EXPECT_TRUE(timer.done) << "the fight's timers must run on through a hit-stop";

    steps(1);
    EXPECT_FLOAT_EQ(fist->currentStateTime(0), fistBefore + 0.125f)
        << "the hold must end after its two frames";
    EXPECT_FLOAT_EQ(sprayX(), sprayBefore + 1.0f);
}

TEST_F(HitStopTest, CountsScaledTimeSoAPauseOrAReplayHoldsTheSameFrames) {
    // The frames held depend only on the frame times: a replay, which steps
    // the same frame times, holds the same frames.
    stop->play();
    world.time().setTimeScale(0);
    // Five frames of real time are longer than the hold of 0.25 s, but at scale 0 they take
    // nothing from it: both held frames are still to come.
    steps(5);
    world.time().setTimeScale(1);
    const float fistBefore = fist->currentStateTime(0);
    steps(2);
    EXPECT_EQ(fist->currentStateTime(0), fistBefore) << "a pause used up the hold";
    steps(1);
    EXPECT_GT(fist->currentStateTime(0), fistBefore);

    // A second blow during a hold extends it to the longer of the two, no more.
    stop->play();
    steps(1);
    // One frame of the first hold is left, 0.125 s. The second asks for 0.25 s, so two more frames
    // are held; adding them up would hold three.
    stop->play();
    const float held = fist->currentStateTime(0);
    steps(2);
    EXPECT_EQ(fist->currentStateTime(0), held);
    steps(1);
    EXPECT_GT(fist->currentStateTime(0), held);
}

TEST_F(HitStopTest, AHitEffectHoldsAsItPlays) {
    auto& blood = world.createObject("Blood").addComponent<engine::ParticleEffect>();
    // The test never calls stop->play(): playing this effect must start the hold by itself, two
    // frames for 0.25 s.
    blood.hitStopOnPlay = 0.25f;
    const float before = fist->currentStateTime(0);
    blood.play();
    steps(2);
    EXPECT_EQ(fist->currentStateTime(0), before) << "a landed hit's effect must start the hold";
    steps(1);
    EXPECT_GT(fist->currentStateTime(0), before);
}

TEST_F(HitStopTest, AHiddenOrDisabledHitStopDoesNotHold) {
    stop->setEnabled(false);
    stop->play();
    const float before = fist->currentStateTime(0);
    // One frame is enough, since a working hold would already have kept the fist still in it.
    steps(1);
    EXPECT_GT(fist->currentStateTime(0), before);
}

}  // namespace
}  // namespace animtest
