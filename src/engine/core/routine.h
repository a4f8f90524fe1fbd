#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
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
        enum class Wait : std::uint8_t { None, Scaled, Unscaled, Frame };

        const Time* clock = nullptr;  // the scheduler's
        // Told when the frame goes, so that a routine that runs to its end
        // frees its frame there and then.
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t slot = 0;
        Wait wait = Wait::None;
        double waitStart = 0;
        double waitSeconds = 0;
        std::uint64_t suspendFrame = 0;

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
        p.wait = Routine::promise_type::Wait::Scaled;
        p.waitSeconds = seconds;
        if (p.clock) {
            p.waitStart = p.clock->time();
            p.suspendFrame = p.clock->frameCount();
        }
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
        p.wait = Routine::promise_type::Wait::Unscaled;
        p.waitSeconds = seconds;
        if (p.clock) {
            p.waitStart = p.clock->unscaledTime();
            p.suspendFrame = p.clock->frameCount();
        }
    }
    void await_resume() const noexcept {}
};

// Resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = Routine::promise_type::Wait::Frame;
        if (p.clock) p.suspendFrame = p.clock->frameCount();
    }
    void await_resume() const noexcept {}
};

// Runs the routines of one world. Stopping is always safe, from anywhere,
// including from inside the routine being stopped: it is never resumed again
// and its frame is freed once it is no longer executing.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the body at once up to its first wait.
    RoutineHandle start(Component* owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(const Component* owner);
    bool isRunning(RoutineHandle handle) const;
    std::size_t runningCount() const { return running_; }

    // Resumes, oldest first, every routine whose wait is over.
    void resumeDue();

    const Time& time() const { return time_; }

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::uint32_t generation = 0;
        std::uint32_t nextFree = 0;  // while free: the next free slot, 0 for none
        bool executing = false;
        bool stopped = false;
    };

    friend struct Routine::promise_type;

    // Runs the routine up to its next wait; false once it has ended (released).
    bool resumeEntry(std::uint32_t index);
    // Stops the routine and frees its frame.
    void release(std::uint32_t index);
    // Frees the slot of a routine whose frame is gone.
    void retire(std::uint32_t index);

    const Time& time_;
    std::vector<Entry> entries_{Entry{}};  // slot 0 is never used: an empty handle
    std::uint32_t freeHead_ = 0;           // the last freed slot, 0 for none
    std::vector<RoutineHandle> order_;     // live routines in start order
    std::size_t running_ = 0;
};

inline Routine::promise_type::~promise_type() {
    if (scheduler) scheduler->entries_[slot].handle = nullptr;
}

}  // namespace engine
