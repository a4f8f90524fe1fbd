/*
 * Checks the coroutines that components start, and the scaled clock they wait on. Timer offers
 * sample routines that mark what they reached and in which frame; Fixture builds a world with one
 * Timer and steps it by a sixtieth of a second, so marks can be compared with exact frame numbers.
 * Starting a routine runs it at once up to its first wait, and the rest runs inside world.step.
 * The Time tests need no world and call beginFrame directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using engine::Component;
using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::Seconds;
using engine::World;

constexpr double kRoutineDt = 1.0 / 60.0;

class Timer : public Component {
    BB_COMPONENT(Timer)

public:
    std::vector<std::pair<std::string, std::uint64_t>> events;  // (what, frame)
    RoutineHandle handle;

    // The tag is taken by value so that the coroutine's frame owns it. A reference to the caller's
    // temporary would dangle once the routine goes on after its wait.
    Routine Wait(double seconds, std::string tag) {
        mark(tag + ":start");
        co_await Seconds(seconds);
        mark(tag + ":done");
    }
    Routine StopsAllOfItsOwner() {
        mark("self:start");
        co_await NextFrame();
        stopAllRoutines();
        mark("self:after-stop");  // runs: stopping takes effect at the next wait
        co_await NextFrame();
        mark("self:never");
    }
    // Never ends by itself, so only a stop or the end of its owner can bring the running count to
    // zero.
    Routine Ticker() {
        for (;;) {
            mark("tick");
            co_await NextFrame();
        }
    }

    // Marks each frame; on its second it stops `victim` and starts Ticked("late").
    Routine StopsAndStarts(std::string tag, RoutineHandle* victim) {
        for (int i = 0;; ++i) {
            mark(tag);
            if (i == 1) {
                // Read through a pointer because the caller gets the victim's handle only after
                // this routine has started. It must be filled in before the second round, one
                // frame later.
                stopRoutine(*victim);
                startRoutine(Ticked("late"));
            }
            co_await NextFrame();
        }
    }
    Routine Ticked(std::string tag) {
        for (;;) {
            mark(tag);
            co_await NextFrame();
        }
    }
    // Has no wait; the co_return alone makes it a coroutine.
    Routine EndsAtOnce() {
        mark("once");
        co_return;
    }
    // Counts its destruction: the routine's frame was freed.
    struct Witness {
        int* gone;
        ~Witness() { ++*gone; }
    };
    Routine Holds(int* gone, double seconds) {
        // A local of the coroutine lives in its frame, so the destructor runs both when the
        // routine ends and when a waiting frame is destroyed.
        Witness w{gone};
        co_await Seconds(seconds);
    }

    // Marks of one frame, in the order they came.
    std::vector<std::string> marksOf(std::uint64_t frame) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.second == frame) out.push_back(e.first);
        return out;
    }

    void mark(const std::string& what) { events.emplace_back(what, time().frameCount()); }
    bool has(const std::string& what) const {
        for (const auto& e : events)
            if (e.first == what) return true;
        return false;
    }
    // Gives the frame of the first such mark, or 0 if there is none, so a missing mark cannot pass
    // for an expected frame such as 13.
    std::uint64_t frameOf(const std::string& what) const {
        for (const auto& e : events)
            if (e.first == what) return e.second;
        return 0;
    }
};

// world has to stay declared before timer, whose initializer uses it. timer refers to a component
// the world owns, so it must not be used after its object is destroyed.
struct Fixture {
    World world;
    Timer& timer = world.createObject("T").addComponent<Timer>();
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kRoutineDt);
    }
};

TEST(Routine, StartRunsToFirstWaitAndTwelveFramesCompleteAFifthOfASecond) {
    Fixture f;
    f.frames(1);  // frame 1
    f.timer.startRoutine(f.timer.Wait(0.2, "w"));
    EXPECT_TRUE(f.timer.has("w:start"));
    // Eleven frames make about 0.183 s, one frame short of the 0.2 s wait.
    f.frames(11);
    EXPECT_FALSE(f.timer.has("w:done")) << "a wait must not finish early";
    f.frames(1);
    // Started during frame 1; 12 frames of 1/60 s later is frame 13.
    EXPECT_EQ(f.timer.frameOf("w:done"), 13u);
}

TEST(Routine, WaitsFollowTheTimeScale) {
    struct Case {
        double scale;
        int framesToFinish;  // 0: never within 100 frames
    };
    // At scale 0.2 a frame adds 1/300 s of scaled time, so 0.2 s takes 60 frames instead of 12. At
    // scale 0 no scaled time passes, the loop uses up its 100 frames and done stays 0.
    for (Case c : {Case{1.0, 12}, Case{0.2, 60}, Case{0.0, 0}}) {
        Fixture f;
        f.frames(1);
        f.world.time().setTimeScale(c.scale);
        f.timer.startRoutine(f.timer.Wait(0.2, "w"));
        int done = 0;
        for (int i = 1; i <= 100 && !done; ++i) {
            f.frames(1);
            if (f.timer.has("w:done")) done = i;
        }
        EXPECT_EQ(done, c.framesToFinish) << "time scale " << c.scale;
    }
}

TEST(Routine, StopByHandleAndStopAllFromInside) {
    Fixture f;
    RoutineHandle a = f.timer.startRoutine(f.timer.Wait(0.1, "a"));
    f.timer.startRoutine(f.timer.Wait(0.1, "b"));
    f.timer.stopRoutine(a);
    EXPECT_FALSE(f.timer.isRoutineRunning(a));
    // Both waits last 6 frames, so 10 would have let a finish as well if the stop had failed.
    f.frames(10);
    EXPECT_FALSE(f.timer.has("a:done"));
    EXPECT_TRUE(f.timer.has("b:done"));

    f.timer.startRoutine(f.timer.Wait(1.0, "c"));
    f.timer.startRoutine(f.timer.StopsAllOfItsOwner());
    // c needs 60 frames, so its missing mark after 100 can only come from the stop.
    f.frames(100);
    EXPECT_TRUE(f.timer.has("self:after-stop"));
    EXPECT_FALSE(f.timer.has("self:never"));
    EXPECT_FALSE(f.timer.has("c:done")) << "stopAll stops the owner's other routines too";
    EXPECT_EQ(f.world.routines().runningCount(), 0u) << "stopped routines are released";
}

TEST(Routine, DeactivationStopsRoutinesButDisablingDoesNot) {
    Fixture f;
    f.timer.startRoutine(f.timer.Wait(0.1, "kept"));
    f.timer.setEnabled(false);
    // Ten frames are more than the 6 that the wait takes, so a routine that was still alive would
    // be done.
    f.frames(10);
    EXPECT_TRUE(f.timer.has("kept:done")) << "a disabled component's routines go on";

    f.timer.setEnabled(true);
    f.timer.startRoutine(f.timer.Wait(0.1, "lost"));
    f.timer.object().setActive(false);
    // Activating again at once gives the routine all the time it needs, which shows that it was
    // ended and not merely paused.
    f.timer.object().setActive(true);
    f.frames(10);
    EXPECT_FALSE(f.timer.has("lost:done"));
}

TEST(Routine, DestroyingTheOwnerStopsItsRoutines) {
    Fixture f;
    f.timer.startRoutine(f.timer.Ticker());
    f.frames(2);
    f.world.destroy(f.timer.object());
    // destroy takes effect only at the end of a step, so the count is checked after further
    // frames.
    f.frames(3);
    EXPECT_EQ(f.world.routines().runningCount(), 0u);
}

TEST(Routine, DelayedCallRunsOnceAfterItsTime) {
    Fixture f;
    int calls = 0;
    f.timer.callAfter(0.5, [&] { ++calls; });
    // 0.5 s is 30 frames: the 29th must not make the call, the 30th must, and 60 more must not
    // repeat it.
    f.frames(29);
    EXPECT_EQ(calls, 0);
    f.frames(1);
    EXPECT_EQ(calls, 1);
    f.frames(60);
    EXPECT_EQ(calls, 1);
}

TEST(Time, FixedStepsRunFromAccumulatedScaledTime) {
    struct Case {
        double dt;
        double scale;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {1.0 / 60, 1.0, 60, 60},    // one step per frame
        {1.0 / 30, 1.0, 30, 60},    // two per frame
        {1.0 / 120, 1.0, 120, 60},  // one every other frame
        {1.0 / 60, 0.5, 60, 30},    // slowed
        {1.0 / 60, 0.0, 60, 0},     // paused: none
        // A frame that would need more steps than the cap runs the cap and
        // drops the rest (a huge scale once hung the loop and overflowed the count).
        {1.0 / 60, 1e300, 1, engine::Time::kMaxFixedStepsPerFrame},
        {1.0, 1e6, 3, 3 * engine::Time::kMaxFixedStepsPerFrame},
    };
    for (const Case& c : cases) {
        // A new clock for each case, so that time left over from one cannot add a step to the
        // next.
        engine::Time t;
        t.setTimeScale(c.scale);
        int steps = 0;
        // beginFrame returns how many fixed steps are due. A step is a sixtieth of a scaled
        // second: 60 frames at half scale make 0.5 s, hence 30 steps.
        for (int i = 0; i < c.frames; ++i) steps += t.beginFrame(c.dt);
        EXPECT_EQ(steps, c.expectedSteps) << "dt " << c.dt << " scale " << c.scale;
    }
}

TEST(Time, DroppedTimeIsSaidOnceAndLaterFramesStepNormally) {
    engine::LogCapture log;
    engine::Time t;
    t.setTimeScale(1e300);
    t.beginFrame(1.0 / 60);
    // A second frame over the cap, to show that the message is not repeated.
    t.beginFrame(1.0 / 60);
    t.setTimeScale(1);
    EXPECT_EQ(t.beginFrame(1.0 / 60), 1) << "no dropped time is carried over";
    int said = 0;
    // The comparison adds 1 for each line with this phrase, so the wording has to match the logged
    // message.
    for (const auto& l : log.lines()) said += l.text.find("time is dropped") != std::string::npos;
    EXPECT_EQ(said, 1);
}

}  // namespace

namespace {

TEST(Routine, OldestFirstWhileRoutinesEndStopAndStartDuringThePass) {
    Fixture f;
    f.frames(1);
    RoutineHandle victim;
    f.timer.startRoutine(f.timer.Ticked("a"));
    f.timer.startRoutine(f.timer.StopsAndStarts("b", &victim));
    // Assigned after b has started but before b's second round reads it.
    victim = f.timer.startRoutine(f.timer.Ticked("c"));
    RoutineHandle once = f.timer.startRoutine(f.timer.EndsAtOnce());
    EXPECT_FALSE(f.timer.isRoutineRunning(once)) << "a routine that ends at once is not running";
    f.timer.startRoutine(f.timer.Ticked("d"));
    // These are a, b, c and d; the one that ended at once is not counted.
    EXPECT_EQ(f.world.routines().runningCount(), 4u);
    using Marks = std::vector<std::string>;
    // All of these marks come from the starts themselves, since no frame has been stepped since.
    EXPECT_EQ(f.timer.marksOf(1), (Marks{"a", "b", "c", "once", "d"}));
    f.frames(1);
    // b stops c (which has not run yet this frame) and starts "late", which
    // may take c's place but runs to its first wait only.
    EXPECT_EQ(f.timer.marksOf(2), (Marks{"a", "b", "late", "d"}));
    EXPECT_FALSE(f.timer.isRoutineRunning(victim));
    f.frames(1);
    EXPECT_EQ(f.timer.marksOf(3), (Marks{"a", "b", "d", "late"})) << "started last, runs last";
    // late has made up for the stopped c, so the count is four again.
    EXPECT_EQ(f.world.routines().runningCount(), 4u);
}

TEST(Routine, FramesAreFreedWhenRoutinesEndAreStoppedOrTheirSchedulerGoes) {
    // Declared outside the block because the last routine still writes to it while the world is
    // being destroyed.
    int gone = 0;
    {
        Fixture f;
        f.timer.startRoutine(f.timer.Holds(&gone, 0.05));  // ends by itself
        RoutineHandle stopped = f.timer.startRoutine(f.timer.Holds(&gone, 10));
        f.timer.startRoutine(f.timer.Holds(&gone, 10));  // still waiting at the end
        f.timer.stopRoutine(stopped);
        EXPECT_EQ(gone, 1) << "a stopped routine's frame is freed at once";
        // The first routine waits 0.05 s, which is 3 frames; the one of 10 s is still far from
        // done after five.
        f.frames(5);
        EXPECT_EQ(gone, 2) << "a routine's frame is freed when it ends";
    }
    EXPECT_EQ(gone, 3) << "the world frees the frames of routines still waiting";
}

}  // namespace
