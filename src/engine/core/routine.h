#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Component;
class RoutineScheduler;
class Time;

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

        RoutineScheduler* scheduler = nullptr;
        Wait wait = Wait::None;
        double waitStart = 0;
        double waitSeconds = 0;
        std::uint64_t suspendFrame = 0;

        static void* operator new(std::size_t size);
        static void operator delete(void* ptr, std::size_t size);

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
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
    ~Routine();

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
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// As Seconds, in unscaled time: goes on while the time scale is 0.
struct SecondsUnscaled {
    double seconds;
    explicit SecondsUnscaled(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Runs the routines of one world. Stopping is always safe, from anywhere,
// including from inside the routine being stopped: it is never resumed again
// and its frame is freed once it is no longer executing.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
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
        bool executing = false;
        bool stopped = false;
    };

    bool due(const Routine::promise_type& p) const;
    void resumeEntry(std::uint32_t index);
    void release(std::uint32_t index);

    const Time& time_;
    std::vector<Entry> entries_{Entry{}};
    std::vector<std::uint32_t> freeSlots_;
    std::vector<RoutineHandle> order_;  // live routines in start order
    std::size_t running_ = 0;
};

}  // namespace engine
