#include "engine/core/routine.h"

#include <cstdlib>
#include <exception>
#include <new>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace routine_frames {

FreeFrame* freeFrames[kClasses] = {};

namespace {
// Gives the free frames back when the program ends.
struct FreeAtExit {
    ~FreeAtExit() {
        for (FreeFrame*& head : freeFrames) {
            while (head) {
                FreeFrame* next = head->next;
                std::free(head);
                head = next;
            }
        }
    }
} freeAtExit;
}  // namespace

void* allocate(std::size_t size) {
    const std::size_t c = sizeClass(size);
    const std::size_t bytes = c < kClasses ? (c + 1) * kClassSize : size;
    void* mem = std::malloc(bytes);
    if (!mem) throw std::bad_alloc();
    return mem;
}

void freeToHeap(void* ptr) {
    std::free(ptr);
}

}  // namespace routine_frames

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::error("routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {
    // More than a fight runs at once, so that its frames never grow these.
    constexpr std::size_t kReserved = 256;
    entries_.reserve(kReserved);
    order_.reserve(kReserved);
}

RoutineScheduler::~RoutineScheduler() {
    for (std::uint32_t i = 1; i < entries_.size(); ++i) {
        if (Routine::Handle h = entries_[i].handle) {
            entries_[i].handle = nullptr;
            h.promise().scheduler = nullptr;
            h.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::start(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    Routine::promise_type& p = h.promise();
    p.clock = &time_;
    p.scheduler = this;

    std::uint32_t index = freeHead_;
    if (index) {
        freeHead_ = entries_[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    p.slot = index;
    Entry& e = entries_[index];
    e.handle = h;
    e.owner = owner;
    const RoutineHandle handle{index, e.generation};
    order_.push_back(handle);
    ++running_;
    if (owner) ++owner->routineCount_;

    // One that ends before its first wait leaves the order at once, unless
    // it started others behind it (the next pass drops it then).
    if (!resumeEntry(index) && order_.back() == handle) order_.pop_back();
    return handle;
}

[[gnu::always_inline]] inline bool RoutineScheduler::resumeEntry(std::uint32_t index) {
    entries_[index].executing = true;
    entries_[index].handle.resume();
    // entries_ may have grown while the body ran: index again.
    Entry& e = entries_[index];
    e.executing = false;
    if (!e.handle) {
        // It ran to its end, and its frame went with it.
        retire(index);
        return false;
    }
    if (!e.stopped) return true;
    release(index);
    return false;
}

void RoutineScheduler::release(std::uint32_t index) {
    Entry& e = entries_[index];
    if (!e.handle) return;
    Routine::Handle h = e.handle;
    e.handle = nullptr;
    retire(index);
    // Last, and unhooked: the frame's locals may start or stop routines as
    // they go, which may reuse the slot.
    h.promise().scheduler = nullptr;
    h.destroy();
}

void RoutineScheduler::retire(std::uint32_t index) {
    Entry& e = entries_[index];
    if (e.owner) --e.owner->routineCount_;
    e.owner = nullptr;
    e.stopped = false;
    ++e.generation;
    e.nextFree = freeHead_;
    freeHead_ = index;
    --running_;
}

void RoutineScheduler::stop(RoutineHandle handle) {
    if (!isRunning(handle)) return;
    Entry& e = entries_[handle.index];
    if (e.executing) {
        e.stopped = true;
    } else {
        release(handle.index);
    }
}

void RoutineScheduler::stopAll(const Component* owner) {
    if (owner && owner->routineCount_ == 0) return;
    for (std::uint32_t i = 1; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.handle || e.stopped || e.owner != owner) continue;
        if (e.executing) {
            e.stopped = true;
        } else {
            release(i);
        }
    }
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    if (!handle || handle.index >= entries_.size()) return false;
    const Entry& e = entries_[handle.index];
    return e.handle && e.generation == handle.generation && !e.stopped;
}

namespace {

bool due(const Routine::promise_type& p, std::uint64_t frame, double scaled, double unscaled) {
    if (frame <= p.suspendFrame) return false;
    switch (p.wait) {
        case Routine::promise_type::Wait::Scaled:
            return scaled - p.waitStart + Time::kTimeEpsilon >= p.waitSeconds;
        case Routine::promise_type::Wait::Unscaled:
            return unscaled - p.waitStart + Time::kTimeEpsilon >= p.waitSeconds;
        case Routine::promise_type::Wait::Frame:
        case Routine::promise_type::Wait::None:
            return true;
    }
    return true;
}

}  // namespace

void RoutineScheduler::resumeDue() {
    // The clocks stand still during the pass. Routines started during it are
    // appended and are not due yet; ended ones leave the order as it goes.
    const std::uint64_t frame = time_.frameCount();
    const double scaled = time_.time();
    const double unscaled = time_.unscaledTime();
    const std::size_t count = order_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const RoutineHandle handle = order_[i];
        const Entry& e = entries_[handle.index];
        if (!e.handle || e.generation != handle.generation || e.stopped) continue;
        if (due(e.handle.promise(), frame, scaled, unscaled) && !resumeEntry(handle.index))
            continue;
        order_[kept++] = handle;
    }
    if (kept < count)
        order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(kept),
                     order_.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace engine
