/*
 * Checks when routines run, wait, stop and give their coroutine frames back, and how many fixed
 * steps engine::Time hands out per frame. Most tests start a coroutine on a Timer, step the world
 * by kRoutineDt and then read the marks the coroutine left, each stored with its frame number.
 * Witness locals inside coroutine bodies count destroyed frames, so a test can tell a routine that
 * was freed from one that merely stopped running. The crowd test goes further: routines that stop
 * and start one another follow a script computed by actOf, and a plain-list model follows the same
 * script, so that run order and live counts can be compared after each frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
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

// The waits used below are whole numbers of this step: 0.05 s is 3 frames, 0.1 s is 6, 0.2 s is 12
// and 0.5 s is 30.
constexpr double kRoutineDt = 1.0 / 60.0;

class Timer : public Component {
    BB_COMPONENT(Timer)

public:
    // Appended in the order the marks are made, across all routines of this component, so the
    // entries of one frame also show who ran first.
    std::vector<std::pair<std::string, std::uint64_t>> events;  // (what, frame)
    RoutineHandle handle;

    // The tag is taken by value because the body reads it again after the wait, when the caller's
    // argument is long gone; the coroutine frame keeps its own copy.
    Routine Wait(double seconds, std::string tag) {
        mark(tag + ":start");
        co_await Seconds(seconds);
        mark(tag + ":done");
    }
    Routine WaitUnscaled(double seconds, std::string tag) {
        mark(tag + ":start");
        co_await engine::SecondsUnscaled(seconds);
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
    // Has no end of its own, so a running count of zero afterwards proves that something else
    // stopped it.
    Routine Ticker() {
        for (;;) {
            mark("tick");
            co_await NextFrame();
        }
    }

    // Marks each frame; on its second it stops `victim` and starts Ticked("late").
    Routine StopsAndStarts(std::string tag, RoutineHandle* victim) {
        // i counts runs: 0 is the run made by startRoutine, 1 the first resumption, one frame
        // later.
        for (int i = 0;; ++i) {
            mark(tag);
            if (i == 1) {
                // The handle is read through the pointer only now, since the test fills it in
                // after this routine has already started.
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
    Routine EndsAtOnce() {
        mark("once");
        co_return;
    }
    // Counts its destruction: the routine's frame was freed.
    struct Witness {
        // Points to a counter in the test, which must outlive the world: frames still waiting are
        // destroyed with the world and write to it then.
        int* gone;
        ~Witness() { ++*gone; }
    };
    Routine Holds(int* gone, double seconds) {
        // Built in place when the body first runs, and living in the coroutine frame from then on.
        // A routine dropped before its start therefore adds nothing to the count, and a started
        // one adds exactly one.
        Witness w{gone};
        co_await Seconds(seconds);
    }
    Routine StopsItselfBeforeItsFirstWait(int* gone) {
        Witness w{gone};
        // Called while startRoutine is still running this body, before the test has been given a
        // handle. The body goes on to its next co_await and is not resumed from there.
        stopAllRoutines();
        co_await NextFrame();
        mark("stopped:never");
    }
    Routine Counts(int* runs) {
        for (;;) {
            ++*runs;
            co_await NextFrame();
        }
    }
    // With the flag set, the routine is both stopped and finished within the same run; its frame
    // must still be freed once, not twice.
    Routine EndsHolding(int* gone, bool stopsItselfFirst) {
        Witness w{gone};
        if (stopsItselfFirst) stopAllRoutines();
        co_return;
    }
    // Runs fn from inside the scheduler's pass, which is how a test starts a routine while others
    // are being resumed. The long last wait keeps this routine itself alive, so it still counts as
    // running afterwards.
    Routine CallsOnItsNextFrame(std::function<void()> fn) {
        co_await NextFrame();
        fn();
        co_await Seconds(10);
    }
    Routine StopsOnItsNextFrame(RoutineHandle* victim) {
        co_await NextFrame();
        stopRoutine(*victim);
        co_await Seconds(10);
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
    // Gives the first frame with this mark. The 0 for a missing mark is also the number of the
    // frame before any step, so use has() to tell the two apart.
    std::uint64_t frameOf(const std::string& what) const {
        for (const auto& e : events)
            if (e.first == what) return e.second;
        return 0;
    }
};

// The member order matters: timer is created in world, so world must be constructed first. The
// reference is valid only as long as the world keeps that component.
struct Fixture {
    World world;
    Timer& timer = world.createObject("T").addComponent<Timer>();
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kRoutineDt);
    }
};

// Not a component's member: startRoutine hooks it up before its first run.
Routine countsApart(int* runs) {
    for (;;) {
        ++*runs;
        co_await NextFrame();
    }
}

TEST(Routine, StartRunsToFirstWaitAndTwelveFramesCompleteAFifthOfASecond) {
    Fixture f;
    f.frames(1);  // frame 1
    f.timer.startRoutine(f.timer.Wait(0.2, "w"));
    EXPECT_TRUE(f.timer.has("w:start"));
    // Now at frame 12, eleven frames or about 0.183 s after the start, just short of 0.2 s.
    f.frames(11);
    EXPECT_FALSE(f.timer.has("w:done")) << "a wait must not finish early";
    f.frames(1);
    // Started during frame 1; 12 frames of 1/60 s later is frame 13.
    EXPECT_EQ(f.timer.frameOf("w:done"), 13u);
}

TEST(Routine, ScaledWaitsFollowTheTimeScaleAndUnscaledOnesDoNot) {
    struct Case {
        double scale;
        bool unscaled;
        int framesToFinish;  // 0: never within 100 frames
    };
    // At scale 0.2 a frame adds 1/300 s of scaled time, so 0.2 s takes 60 frames; at scale 0
    // scaled time stands still and the wait cannot end. Unscaled waits take 12 frames whatever the
    // scale.
    const Case cases[] = {
        {1.0, false, 12}, {0.2, false, 60}, {0.0, false, 0},
        {1.0, true, 12},  {0.2, true, 12},  {0.0, true, 12},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.frames(1);
        f.world.time().setTimeScale(c.scale);
        f.timer.startRoutine(c.unscaled ? f.timer.WaitUnscaled(0.2, "w") : f.timer.Wait(0.2, "w"));
        int done = 0;
        // Stops at the first frame that shows the mark; done stays 0 if a hundred frames pass
        // without it, which is what the paused case expects.
        for (int i = 1; i <= 100 && !done; ++i) {
            f.frames(1);
            if (f.timer.has("w:done")) done = i;
        }
        EXPECT_EQ(done, c.framesToFinish)
            << "time scale " << c.scale << (c.unscaled ? ", unscaled" : ", scaled");
    }
}

TEST(Routine, StopByHandleAndStopAllFromInside) {
    Fixture f;
    RoutineHandle a = f.timer.startRoutine(f.timer.Wait(0.1, "a"));
    f.timer.startRoutine(f.timer.Wait(0.1, "b"));
    f.timer.stopRoutine(a);
    EXPECT_FALSE(f.timer.isRoutineRunning(a));
    f.frames(10);
    EXPECT_FALSE(f.timer.has("a:done"));
    EXPECT_TRUE(f.timer.has("b:done"));

    f.timer.startRoutine(f.timer.Wait(1.0, "c"));
    f.timer.startRoutine(f.timer.StopsAllOfItsOwner());
    // "c" would finish after 60 frames, so a hundred are enough to show that it was stopped and is
    // not just late.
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
    f.frames(10);
    EXPECT_TRUE(f.timer.has("kept:done")) << "a disabled component's routines go on";

    f.timer.setEnabled(true);
    f.timer.startRoutine(f.timer.Wait(0.1, "lost"));
    // Switched off and on with no frame between: the routine must be stopped by the deactivation
    // itself. Were that put off to the next step, the object would be active again and "lost"
    // would finish after 6 frames.
    f.timer.object().setActive(false);
    f.timer.object().setActive(true);
    f.frames(10);
    EXPECT_FALSE(f.timer.has("lost:done"));
}

TEST(Routine, DestroyingTheOwnerStopsItsRoutines) {
    Fixture f;
    f.timer.startRoutine(f.timer.Ticker());
    f.frames(2);
    f.world.destroy(f.timer.object());
    f.frames(3);
    EXPECT_EQ(f.world.routines().runningCount(), 0u);
}

TEST(Routine, DelayedCallRunsOnceAfterItsTime) {
    Fixture f;
    int calls = 0;
    f.timer.callAfter(0.5, [&] { ++calls; });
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
    // The counts rest on a fixed step of 1/60 s: 30 frames of 1/30 s hold one second, so 60 steps,
    // and 60 frames of 1/60 s at scale 0.5 hold half a second, so 30.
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
        engine::Time t;
        t.setTimeScale(c.scale);
        int steps = 0;
        // One Time serves all frames of a case because the remainder is carried between them: at
        // 1/120 s a frame brings half a step, and only every second call returns 1.
        for (int i = 0; i < c.frames; ++i) steps += t.beginFrame(c.dt);
        EXPECT_EQ(steps, c.expectedSteps) << "dt " << c.dt << " scale " << c.scale;
    }
}

TEST(Time, DroppedTimeIsSaidOnceAndLaterFramesStepNormally) {
    engine::LogCapture log;
    engine::Time t;
    t.setTimeScale(1e300);
    t.beginFrame(1.0 / 60);
    t.beginFrame(1.0 / 60);
    t.setTimeScale(1);
    // If the time beyond the cap were kept, this ordinary frame would return more than its single
    // step.
    EXPECT_EQ(t.beginFrame(1.0 / 60), 1) << "no dropped time is carried over";
    int said = 0;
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
    // Started after "b", so in the next frame "b" has its turn first and can stop "c" before "c"
    // runs.
    victim = f.timer.startRoutine(f.timer.Ticked("c"));
    RoutineHandle once = f.timer.startRoutine(f.timer.EndsAtOnce());
    EXPECT_FALSE(f.timer.isRoutineRunning(once)) << "a routine that ends at once is not running";
    f.timer.startRoutine(f.timer.Ticked("d"));
    EXPECT_EQ(f.world.routines().runningCount(), 4u);
    using Marks = std::vector<std::string>;
    EXPECT_EQ(f.timer.marksOf(1), (Marks{"a", "b", "c", "once", "d"}));
    f.frames(1);
    // b stops c (which has not run yet this frame) and starts "late", which
    // may take c's place but runs to its first wait only.
    EXPECT_EQ(f.timer.marksOf(2), (Marks{"a", "b", "late", "d"}));
    EXPECT_FALSE(f.timer.isRoutineRunning(victim));
    f.frames(1);
    EXPECT_EQ(f.timer.marksOf(3), (Marks{"a", "b", "d", "late"})) << "started last, runs last";
    EXPECT_EQ(f.world.routines().runningCount(), 4u);
}

TEST(Routine, FramesAreFreedWhenRoutinesEndAreStoppedOrTheirSchedulerGoes) {
    // Declared outside the block because the last increment comes from the world's destruction at
    // the block's end.
    int gone = 0;
    {
        Fixture f;
        f.timer.startRoutine(f.timer.Holds(&gone, 0.05));  // ends by itself
        RoutineHandle stopped = f.timer.startRoutine(f.timer.Holds(&gone, 10));
        f.timer.startRoutine(f.timer.Holds(&gone, 10));  // still waiting at the end
        f.timer.stopRoutine(stopped);
        EXPECT_EQ(gone, 1) << "a stopped routine's frame is freed at once";
        f.frames(5);
        EXPECT_EQ(gone, 2) << "a routine's frame is freed when it ends";
    }
    EXPECT_EQ(gone, 3) << "the world frees the frames of routines still waiting";
}

TEST(Routine, ARoutineStoppedWhileRoutinesRunIsFreedOnceTheyAreDone) {
    Fixture f;
    int gone = 0;
    RoutineHandle self = f.timer.startRoutine(f.timer.StopsItselfBeforeItsFirstWait(&gone));
    EXPECT_EQ(gone, 1) << "stopped in its first run: freed as its start returns";
    EXPECT_FALSE(f.timer.isRoutineRunning(self));
    EXPECT_EQ(f.world.routines().runningCount(), 0u);

    RoutineHandle victim = f.timer.startRoutine(f.timer.Holds(&gone, 10));
    f.timer.startRoutine(f.timer.StopsOnItsNextFrame(&victim));
    f.frames(1);
    EXPECT_EQ(gone, 2) << "stopped by another during a pass: freed by the frame's end";
    EXPECT_FALSE(f.timer.isRoutineRunning(victim));
    // The one left is the routine that did the stopping, now in its 10 s wait.
    EXPECT_EQ(f.world.routines().runningCount(), 1u);
    f.frames(5);
    EXPECT_FALSE(f.timer.has("stopped:never"));
}

}  // namespace

namespace {

// What a crowd member does on one of its runs, the same for the crowd and
// its model: it may stop another member (by number: one not started yet,
// ended or stopped is left alone), start a new member, and end.
struct Act {
    // -1 means stop nobody, as 0 is a valid member number.
    int stop = -1;
    bool start = false;
    bool end = false;
};

// A pure function of its arguments, so the crowd and the model reach the same decisions without
// sharing state, provided both pass the same member count. That count covers members ever started,
// not just live ones, and must be above zero because it is used as a divisor. The hash relies on
// unsigned wrap-around, which is well defined.
Act actOf(std::uint64_t frame, int id, int members) {
    std::uint64_t h =
        frame * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(id) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 29;
    constexpr int kMostMembers = 400;
    Act a;
    // Each decision reads its own bits of h: about 1 run in 8 stops someone, 1 in 4 starts a
    // member, 1 in 24 ends. Frame 0, member 0, one member gives h = 0, hence stop 0, start and
    // end: the member aims at itself while its start has not returned, which does nothing, then
    // starts member 1 and ends.
    if (h % 8 == 0) a.stop = static_cast<int>((h >> 8) % static_cast<std::uint64_t>(members));
    a.start = (h >> 20) % 4 == 0 && members < kMostMembers;
    a.end = (h >> 28) % 24 == 0;
    return a;
}

using Marks = std::vector<std::pair<std::uint64_t, int>>;  // (frame, member) per run

class Crowd : public Component {
    BB_COMPONENT(Crowd)

public:
    Marks marks;
    std::vector<RoutineHandle> handles;  // by member; empty until its start returns
    // Must be set before the first startMember: each member's Witness copies the pointer as its
    // body begins.
    int* framesFreed = nullptr;

    void startMember() {
        const int id = static_cast<int>(handles.size());
        // The slot is added before the start because Member may call startMember in its first run:
        // the nested member must get the next number, and the count passed to actOf must already
        // include this one.
        handles.emplace_back();
        const RoutineHandle h = startRoutine(Member(id));
        // Indexed afresh instead of through a reference kept from emplace_back: nested starts may
        // have grown the vector and moved its elements.
        handles[static_cast<std::size_t>(id)] = h;
    }

private:
    struct Witness {
        int* freed;
        ~Witness() { ++*freed; }
    };
    Routine Member(int id) {
        Witness w{framesFreed};
        for (;;) {
            const std::uint64_t frame = time().frameCount();
            marks.emplace_back(frame, id);
            const Act a = actOf(frame, id, static_cast<int>(handles.size()));
            if (a.stop >= 0) {
                RoutineHandle victim = handles[static_cast<std::size_t>(a.stop)];
                // The victim may be the member itself. It then still carries out the rest of its
                // act in this run, and goes no further than its next wait.
                stopRoutine(victim);
            }
            if (a.start) startMember();
            if (a.end) co_return;
            co_await NextFrame();
        }
    }
};

// The same crowd as plain lists: every live member runs once a frame,
// oldest first; one started during a frame runs at once and then waits for
// the next; one stopped before its turn does not run.
struct CrowdModel {
    std::vector<int> order;  // live members, oldest first
    // Both indexed by member number. started stands for the crowd's filled handle: until it is
    // true, a stop aimed at that member has no effect.
    std::vector<bool> live, started;
    Marks marks;
    std::uint64_t frame = 0;

    void startMember() {
        const int id = static_cast<int>(live.size());
        live.push_back(true);
        started.push_back(false);
        order.push_back(id);
        run(id);
        // Set only after the first run, nested starts included, just as the crowd stores a handle
        // only once startRoutine has returned.
        started[static_cast<std::size_t>(id)] = true;
    }
    void run(int id) {
        marks.emplace_back(frame, id);
        const Act a = actOf(frame, id, static_cast<int>(live.size()));
        // Stop, start, end, in the same order as in Crowd::Member; another order would change the
        // numbering and the marks.
        if (a.stop >= 0 && started[static_cast<std::size_t>(a.stop)]) leave(a.stop);
        if (a.start) startMember();
        if (a.end) leave(id);
    }
    void leave(int id) {
        // A member can leave twice, for example by stopping itself and then ending in the same
        // run. Returning here also guarantees that the find below succeeds, as erasing end() would
        // be undefined.
        if (!live[static_cast<std::size_t>(id)]) return;
        live[static_cast<std::size_t>(id)] = false;
        order.erase(std::find(order.begin(), order.end(), id));
    }
    void pass() {
        // A copy, since run changes order. Members started during the pass have already had their
        // run and are not in the copy; those stopped before their turn are skipped by the live
        // check.
        const std::vector<int> due = order;
        for (int id : due)
            if (live[static_cast<std::size_t>(id)]) run(id);
    }
    std::size_t liveCount() const { return order.size(); }
};

TEST(Routine, ACrowdThatStopsEndsAndStartsItselfRunsAsItsModel) {
    int started = 0;
    int freed = 0;
    {
        World world;
        Crowd& crowd = world.createObject("C").addComponent<Crowd>();
        crowd.framesFreed = &freed;
        CrowdModel model;
        for (int i = 0; i < 12; ++i) {
            crowd.startMember();
            model.startMember();
        }
        for (int f = 1; f <= 60; ++f) {
            world.step(kRoutineDt);
            // The model has no clock of its own. It must be given the number the world's frame
            // count has after this step, since the frame is both hashed by actOf and stored in the
            // marks.
            model.frame = static_cast<std::uint64_t>(f);
            model.pass();
            ASSERT_EQ(crowd.marks, model.marks) << "frame " << f;
            ASSERT_EQ(world.routines().runningCount(), model.liveCount()) << "frame " << f;
            // handles keeps an entry for every member ever started, so its size less the live ones
            // is the number whose frames must be gone by now.
            ASSERT_EQ(freed, static_cast<int>(crowd.handles.size() - model.liveCount()))
                << "every member that ended or was stopped has given its frame back, frame " << f;
        }
        started = static_cast<int>(crowd.handles.size());
        EXPECT_GT(started, 40) << "the crowd should have grown";
        EXPECT_GT(model.liveCount(), 5u) << "and still be running";
    }
    EXPECT_EQ(freed, started) << "the world frees the frames of the members still waiting";
}

}  // namespace

namespace {

TEST(Routine, TheComponentThatStartsARoutineOwnsIt) {
    enum class Kind { OwnMember, OthersMember, Apart };
    struct Case {
        const char* what;
        Kind kind;
        bool starterDeactivated;  // else the other object is
        bool runsOn;
    };
    const Case cases[] = {
        {"its own member, other object off", Kind::OwnMember, false, true},
        {"its own member, its object off", Kind::OwnMember, true, false},
        {"another's member, that object off", Kind::OthersMember, false, true},
        {"another's member, the starter's object off", Kind::OthersMember, true, false},
        {"not a member, other object off", Kind::Apart, false, true},
        {"not a member, the starter's object off", Kind::Apart, true, false},
    };
    for (const Case& c : cases) {
        World world;
        Timer& starter = world.createObject("S").addComponent<Timer>();
        Timer& other = world.createObject("O").addComponent<Timer>();
        int runs = 0;
        // A plain function that passes on a Routine made elsewhere, not a coroutine itself, so its
        // by-reference captures are used only during the call.
        auto routine = [&]() -> Routine {
            switch (c.kind) {
                case Kind::OwnMember:
                    return starter.Counts(&runs);
                case Kind::OthersMember:
                    return other.Counts(&runs);
                case Kind::Apart:
                    break;
            }
            return countsApart(&runs);
        };
        const RoutineHandle h = starter.startRoutine(routine());
        EXPECT_EQ(runs, 1) << c.what << ": runs to its first wait as it starts";
        (c.starterDeactivated ? starter : other).object().setActive(false);
        for (int i = 0; i < 3; ++i) world.step(kRoutineDt);
        // One run at the start and one in each of three frames make 4; with the owner's object
        // off, only the run at the start is left.
        EXPECT_EQ(runs, c.runsOn ? 4 : 1) << c.what;
        EXPECT_EQ(starter.isRoutineRunning(h), c.runsOn) << c.what;
        EXPECT_EQ(world.routines().runningCount(), c.runsOn ? 1u : 0u) << c.what;
    }
}

TEST(Routine, AComponentThatMayNotStartRoutinesStartsNone) {
    struct Case {
        const char* what;
        bool member;
        bool inLiveScene;  // else in a scene no world has
    };
    const Case cases[] = {
        {"member, inactive object", true, true},
        {"not a member, inactive object", false, true},
        {"member, outside a live scene", true, false},
        {"not a member, outside a live scene", false, false},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        World world;
        // Belongs to no world, so a component created in it has no scheduler that could run its
        // routines.
        engine::Scene loose("Loose");
        Timer& t = c.inLiveScene ? world.createObject("T").addComponent<Timer>()
                                 : loose.createObject("T").addComponent<Timer>();
        if (c.inLiveScene) t.object().setActive(false);
        int runs = 0;
        const RoutineHandle h = t.startRoutine(c.member ? t.Counts(&runs) : countsApart(&runs));
        world.step(kRoutineDt);
        EXPECT_FALSE(h) << c.what;
        EXPECT_EQ(runs, 0) << c.what << ": the body never runs";
        EXPECT_EQ(world.routines().runningCount(), 0u) << c.what;
        // Only the scene outside a world is reported with this line; an inactive object turns the
        // routine down without it.
        EXPECT_EQ(log.count("T#Timer: a routine was started outside a live scene"),
                  c.inLiveScene ? 0 : 1)
            << c.what;
    }

    // Another's member, given to an inactive one, never runs.
    World world;
    Timer& off = world.createObject("Off").addComponent<Timer>();
    Timer& on = world.createObject("On").addComponent<Timer>();
    off.object().setActive(false);
    int runs = 0;
    // The starter decides: the routine's body belongs to an active component, yet it is refused
    // because the one asked to start it is inactive.
    EXPECT_FALSE(off.startRoutine(on.Counts(&runs)));
    for (int i = 0; i < 3; ++i) world.step(kRoutineDt);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST(Routine, MadeIsNotStartedAndItsWaitCountsFromItsStart) {
    Fixture f;
    int gone = 0;
    int runs = 0;
    { Routine r = f.timer.Holds(&gone, 0.05); }
    {
        Routine r = f.timer.Counts(&runs);
        // Assigning over a routine that was made but not started drops the first one, and the
        // block's end drops the second; neither body may have run.
        r = f.timer.Counts(&runs);
    }
    { Routine r = countsApart(&runs); }
    f.frames(5);
    EXPECT_EQ(gone, 0) << "dropped unstarted: nothing of it ran";
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(f.world.routines().runningCount(), 0u);

    // 0.05 s is three frames from its start, however long ago it was made.
    Routine later = f.timer.Holds(&gone, 0.05);
    f.frames(10);
    // Ten frames have passed since it was made, more than its three-frame wait. Still running
    // after two more frames and ended after the third, it shows that the wait began here.
    const RoutineHandle h = f.timer.startRoutine(std::move(later));
    f.frames(2);
    EXPECT_TRUE(f.timer.isRoutineRunning(h));
    f.frames(1);
    EXPECT_FALSE(f.timer.isRoutineRunning(h));
    EXPECT_EQ(gone, 1);
    f.timer.startRoutine(f.timer.Counts(&runs));
    f.frames(2);
    EXPECT_EQ(runs, 3) << "the component still starts routines";
}

TEST(Routine, ARoutineThatEndsInItsFirstRunIsFreedByTheEndOfItsStart) {
    for (const bool inPass : {false, true}) {
        for (const bool stopsItselfFirst : {false, true}) {
            Fixture f;
            Timer& other = f.world.createObject("O").addComponent<Timer>();
            int gone = 0;
            // -1 shows that the start was never reached, for instance if the pass did not call it.
            int goneAtReturn = -1;
            RoutineHandle h;
            auto start = [&] {
                h = f.timer.startRoutine(f.timer.EndsHolding(&gone, stopsItselfFirst));
                goneAtReturn = gone;
            };
            if (inPass) {
                // The std::function holds a copy of the lambda, but its captures are references,
                // so h, gone and goneAtReturn are still the locals checked below.
                other.startRoutine(other.CallsOnItsNextFrame(start));
                f.frames(1);
            } else {
                start();
            }
            const std::string what = std::string(inPass ? "in a pass" : "alone") +
                                     (stopsItselfFirst ? ", stopped itself first" : "");
            EXPECT_EQ(goneAtReturn, 1) << what;
            EXPECT_FALSE(f.timer.isRoutineRunning(h)) << what;
            // In a pass, the routine that called start is itself still in its 10 s wait, hence 1.
            EXPECT_EQ(f.world.routines().runningCount(), inPass ? 1u : 0u) << what;
            f.frames(2);
            EXPECT_EQ(gone, 1) << what;
        }
    }
}

}  // namespace
