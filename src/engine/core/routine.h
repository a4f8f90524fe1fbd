#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/time.h"

namespace engine {

class Component;
class RoutineScheduler;

namespace routine_frames {
// Free routine frames by 64-byte size class, one list per thread (worlds on
// other threads take and give back frames without a lock); inline, as every
// routine takes one and gives it back (the routine benchmarks guard it).
struct FreeFrame {
    FreeFrame* next;
};
inline constexpr std::size_t kClassSize = 64;
inline constexpr std::size_t kClasses = 32;
extern thread_local constinit FreeFrame* freeFrames[kClasses];
void* allocate(std::size_t size);  // the heap, for a frame no free one fits
void freeToHeap(void* ptr);

constexpr std::size_t sizeClass(std::size_t size) {
    return (size + kClassSize - 1) / kClassSize - 1;
}
}  // namespace routine_frames

// Identifies one started routine. Empty (false) when nothing was started.
struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// A timed routine: a member function returning Routine, started with
// Component::startRoutine. Parameters are taken by value; the body may
// co_await Seconds(t), SecondsUnscaled(t) or NextFrame(). Frames come from a
// pooled allocator, so starting routines in a steady state does not touch the heap.
// Made is not started: a routine runs nothing until startRoutine, which runs
// it to its first wait; one dropped unstarted never runs.
class Routine {
public:
    struct promise_type {
        // The clock a wait reads: an index into the clocks a pass compares.
        enum class Clock : std::uint8_t { Scaled = 0, Unscaled = 1 };

        // Told when the routine ends, so that it frees its frame there and
        // then; null until started and once unhooked. The rest is set as it
        // starts (the wait's part as it waits).
        RoutineScheduler* scheduler;
        const Time* clock;             // the scheduler's
        Component* owner;              // null until hooked up
        std::uint32_t* ownerRoutines;  // the owner's count of running routines
        // The wait is over on a frame after suspendFrame once the clock reads
        // at least dueAt (seconds).
        double dueAt;
        std::uint64_t suspendFrame;
        std::uint32_t slot;        // in the scheduler's slots (the handle's index)
        std::uint32_t generation;  // the slot's, as it started (the handle's)
        std::uint32_t orderIndex;  // in the scheduler's start order
        Clock waitClock;
        // Stopped while its body may run (or ended in its first run): freed
        // once that is over.
        bool stopped;
        bool starting;  // in its first run: an end there leaves the frame to its start

        // Waits for startRoutine to hook it up.
        promise_type() noexcept : scheduler(nullptr), owner(nullptr) {}

        static void* operator new(std::size_t size) {
            const std::size_t c = routine_frames::sizeClass(size);
            if (c < routine_frames::kClasses) {
                if (routine_frames::FreeFrame* f = routine_frames::freeFrames[c]) {
                    routine_frames::freeFrames[c] = f->next;
                    return f;
                }
            }
            return routine_frames::allocate(size);
        }
        static void operator delete(void* ptr, std::size_t size) {
            const std::size_t c = routine_frames::sizeClass(size);
            if (c < routine_frames::kClasses) {
                auto* f = static_cast<routine_frames::FreeFrame*>(ptr);
                f->next = routine_frames::freeFrames[c];
                routine_frames::freeFrames[c] = f;
            } else {
                routine_frames::freeToHeap(ptr);
            }
        }

        // At its end the scheduler forgets it and its frame goes, unless it
        // ends in its first run: its start frees it then, as a stopped one.
        struct FinalSuspend {
            promise_type& p;
            bool await_ready() const noexcept { return p.leave(); }
            void await_suspend(std::coroutine_handle<>) const noexcept { p.stopped = true; }
            void await_resume() const noexcept {}
        };

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalSuspend final_suspend() noexcept { return {*this}; }
        bool leave() noexcept;
        void return_void() {}
        void unhandled_exception();

        // Called by the awaiters as the routine suspends.
        void waitFor(Clock c, double now, double seconds) {
            waitClock = c;
            dueAt = now + seconds - Time::kTimeEpsilon;
            suspendFrame = clock->frameCount();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) discard(handle_);
    }

    // Hands the coroutine to the caller (the scheduler).
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    // One never given to startRoutine: stopped, its frame freed.
    static void discard(Handle h);

    Handle handle_;
};

// Resume on the first frame at which at least `seconds` of scaled time have
// passed since the wait began. Never on the frame of the wait itself.
struct Seconds {
    double seconds;
    explicit Seconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.waitFor(Routine::promise_type::Clock::Scaled, p.clock->time(), seconds);
    }
    void await_resume() const noexcept {}
};

// As Seconds, in unscaled time: goes on while the time scale is 0.
struct SecondsUnscaled {
    double seconds;
    explicit SecondsUnscaled(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.waitFor(Routine::promise_type::Clock::Unscaled, p.clock->unscaledTime(), seconds);
    }
    void await_resume() const noexcept {}
};

// Resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.waitClock = Routine::promise_type::Clock::Scaled;
        p.dueAt = -std::numeric_limits<double>::infinity();
        p.suspendFrame = p.clock->frameCount();
    }
    void await_resume() const noexcept {}
};

// Runs the routines of one world. Stopping is always safe, from anywhere,
// including from inside the routine being stopped: it is never resumed again.
// Its frame is freed at once, or, when its body may be running (in a pass, or
// in its first run, within its start), once the pass or the start is done.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts the routine as owner's (see Component::startRoutine): runs the
    // body at once up to its first wait.
    static RoutineHandle start(Component& owner, Routine::Handle h);
    void stop(RoutineHandle handle);
    void stopAll(const Component* owner);
    bool isRunning(RoutineHandle handle) const;
    std::size_t runningCount() const;

    // Resumes, oldest first, every routine whose wait is over.
    void resumeDue();

    const Time& time() const { return time_; }

private:
    using Promise = Routine::promise_type;
    struct Entry {
        Promise* promise = nullptr;    // null while free
        std::uint32_t generation = 0;  // counts its routines: a handle's holds for one
        std::uint32_t nextFree = 0;    // while free: the next free slot, 0 for none
    };

    friend struct Routine::promise_type;
    friend class Routine;

    // The scheduler that may start the owner's routines now, or null: none
    // outside a live scene (said when `report`), none on an inactive object.
    static RoutineScheduler* of(Component& owner, bool report);
    // Takes the routine into the order and a slot; its first run follows.
    RoutineHandle add(Component& owner, Promise& p);
    [[gnu::cold, gnu::noinline]] RoutineHandle addGrowing(Component& owner, Promise& p);
    // Once the first run is over: frees it if it ended or was stopped in it.
    RoutineHandle finishStart(Promise& p, RoutineHandle handle);
    [[gnu::cold, gnu::noinline]] void endFirstRun(Promise& p);

    // Stops the routine: frees it now, or once its body surely is not running.
    void stopRoutine(Promise& p);
    // Frees the routines stopped during a pass.
    void releaseStopped();
    // Stops the routine and frees its frame.
    void release(Promise& p);
    // Frees the frame of a routine the scheduler has forgotten.
    void destroyFrame(Promise& p);
    // Forgets a routine whose frame goes: its place in the order, its slot.
    void retire(Promise& p);
    void retireSlot(Promise& p);

    const Time& time_;
    std::vector<Entry> entries_{Entry{}};  // slot 0 is never used: an empty handle
    std::uint32_t freeHead_ = 0;           // the last freed slot, 0 for none
    // Live routines in start order; null where one ended or was stopped.
    std::vector<Promise*> order_;
    // While a pass runs, a routine stopped outside its first run waits in
    // stopped_ for the pass to end (one in its first run waits for its start).
    bool inPass_ = false;
    std::vector<RoutineHandle> stopped_;
    // Set by every change to the order (a start, an end, a stop) and cleared
    // by a pass, so that it sees with one test that a resume changed nothing.
    bool changed_ = false;
};

inline void RoutineScheduler::retireSlot(Promise& p) {
    Entry& e = entries_[p.slot];
    --*p.ownerRoutines;
    e.promise = nullptr;
    e.nextFree = freeHead_;
    freeHead_ = p.slot;
    changed_ = true;
}

inline void RoutineScheduler::retire(Promise& p) {
    order_[p.orderIndex] = nullptr;
    retireSlot(p);
}

// The scheduler forgets a frame before it goes: here, or where it is
// stopped (see release), so that the promise needs no destructor.
inline bool Routine::promise_type::leave() noexcept {
    if (starting) return false;
    scheduler->retire(*this);
    return true;
}

inline RoutineHandle RoutineScheduler::finishStart(Promise& p, RoutineHandle handle) {
    p.starting = false;
    if (p.stopped) [[unlikely]]
        endFirstRun(p);
    return handle;
}

}  // namespace engine
