#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/time.h"

namespace engine {

class Component;
class RoutineScheduler;

namespace routine_frames {
// Free routine frames by 64-byte size class; inline so that taking and giving
// back a frame of a known size is a few instructions.
struct FreeFrame {
    FreeFrame* next;
};
inline constexpr std::size_t kClassSize = 64;
inline constexpr std::size_t kClasses = 32;
extern FreeFrame* freeFrames[kClasses];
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
class Routine {
public:
    struct promise_type {
        // The clock a wait reads: an index into the clocks a pass compares.
        enum class Clock : std::uint8_t { Scaled = 0, Unscaled = 1 };

        // Told when the frame goes, so that a routine that runs to its end
        // frees its frame there and then; null until started and once unhooked.
        RoutineScheduler* scheduler = nullptr;
        const Time* clock = nullptr;  // the scheduler's
        // The wait is over on a frame after suspendFrame once the clock reads
        // at least dueAt (seconds).
        double dueAt = 0;
        std::uint64_t suspendFrame = 0;
        std::uint32_t slot = 0;        // in the scheduler's slots (the handle's index)
        std::uint32_t orderIndex = 0;  // in the scheduler's start order
        Clock waitClock = Clock::Scaled;
        bool stopped = false;  // asked while bodies ran: freed once they are done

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

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        ~promise_type();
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
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine to the caller (the scheduler).
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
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
// Its frame is freed at once, or, when asked while routine bodies run (in a
// pass or a start), once they are done.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the body at once up to its first wait. `ownerRoutines` is the
    // owner's count of running routines, kept up to date from here.
    RoutineHandle start(Component* owner, std::uint32_t& ownerRoutines, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(const Component* owner);
    bool isRunning(RoutineHandle handle) const;
    std::size_t runningCount() const { return running_; }

    // Resumes, oldest first, every routine whose wait is over.
    void resumeDue();

    const Time& time() const { return time_; }

private:
    using Promise = Routine::promise_type;
    struct Entry {
        Promise* promise = nullptr;  // null while free
        Component* owner = nullptr;
        std::uint32_t* ownerRoutines = nullptr;
        std::uint32_t generation = 0;
        std::uint32_t nextFree = 0;  // while free: the next free slot, 0 for none
    };

    friend struct Routine::promise_type;

    // Stops the routine: frees it now, or once the running bodies are done.
    void stopRoutine(Promise& p);
    // Frees the routines stopped while bodies ran.
    void releaseStopped();
    // Stops the routine and frees its frame.
    void release(Promise& p);
    // Forgets a routine whose frame goes: its place in the order, its slot.
    void retire(Promise& p);
    void retireSlot(Promise& p);
    std::uint32_t newSlot();

    const Time& time_;
    std::vector<Entry> entries_{Entry{}};  // slot 0 is never used: an empty handle
    std::uint32_t freeHead_ = 0;           // the last freed slot, 0 for none
    // Live routines in start order; null where one ended or was stopped.
    std::vector<Promise*> order_;
    std::size_t running_ = 0;
    // Routine bodies running now (a pass, and starts within it or alone):
    // while any run, a stopped routine's frame waits in stopped_.
    std::uint32_t runningBodies_ = 0;
    std::vector<RoutineHandle> stopped_;
    // Counts every change to the order (a start, an end, a stop), so that a
    // pass sees with one compare that a resume changed nothing.
    std::uint32_t changes_ = 0;
};

inline void RoutineScheduler::retireSlot(Promise& p) {
    Entry& e = entries_[p.slot];
    --*e.ownerRoutines;
    e.promise = nullptr;  // the owner is left: a free slot's is never read
    ++e.generation;
    e.nextFree = freeHead_;
    freeHead_ = p.slot;
    --running_;
    ++changes_;
}

inline void RoutineScheduler::retire(Promise& p) {
    order_[p.orderIndex] = nullptr;
    retireSlot(p);
}

inline Routine::promise_type::~promise_type() {
    if (scheduler) scheduler->retire(*this);
}

inline RoutineHandle RoutineScheduler::start(Component* owner, std::uint32_t& ownerRoutines,
                                             Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    Promise& p = h.promise();
    p.scheduler = this;
    p.clock = &time_;
    ++changes_;
    std::uint32_t index = freeHead_;
    if (index) [[likely]]
        freeHead_ = entries_[index].nextFree;
    else
        index = newSlot();
    Entry& e = entries_[index];
    e.promise = &p;
    e.owner = owner;
    e.ownerRoutines = &ownerRoutines;
    ++ownerRoutines;
    ++running_;
    const RoutineHandle handle{index, e.generation};
    p.slot = index;
    const std::size_t at = order_.size();
    p.orderIndex = static_cast<std::uint32_t>(at);
    order_.push_back(&p);
    ++runningBodies_;
    h.resume();
    // One that ended or was stopped before its first wait leaves the order
    // at once, unless it started others behind it (the next pass drops it).
    if (!order_[at] && at + 1 == order_.size()) order_.pop_back();
    if (--runningBodies_ == 0 && !stopped_.empty()) [[unlikely]]
        releaseStopped();
    return handle;
}

}  // namespace engine
