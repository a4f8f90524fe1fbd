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
    stopped_.reserve(kReserved);
}

RoutineScheduler::~RoutineScheduler() {
    // By index: a frame's locals may start routines as they go.
    for (std::size_t i = 1; i < entries_.size(); ++i) {
        if (Promise* p = entries_[i].promise) {
            entries_[i].promise = nullptr;
            p->scheduler = nullptr;
            Routine::Handle::from_promise(*p).destroy();
        }
    }
}

std::uint32_t RoutineScheduler::newSlot() {
    entries_.emplace_back();
    return static_cast<std::uint32_t>(entries_.size() - 1);
}

void RoutineScheduler::release(Promise& p) {
    retire(p);
    // Last, and unhooked: the frame's locals may start or stop routines as
    // they go, which may reuse the slot.
    p.scheduler = nullptr;
    Routine::Handle::from_promise(p).destroy();
}

void RoutineScheduler::stopRoutine(Promise& p) {
    if (runningBodies_ == 0) {
        release(p);
        return;
    }
    // It may be executing, or up the stack of bodies that started others:
    // it leaves the order now and its frame goes once they are done.
    p.stopped = true;
    order_[p.orderIndex] = nullptr;
    ++changes_;
    stopped_.push_back(RoutineHandle{p.slot, entries_[p.slot].generation});
}

void RoutineScheduler::releaseStopped() {
    // By index: a freed frame's locals may stop more as they go.
    for (std::size_t i = 0; i < stopped_.size(); ++i) {
        const RoutineHandle h = stopped_[i];
        Entry& e = entries_[h.index];
        // Gone already if it ran to its end after it was stopped.
        if (!e.promise || e.generation != h.generation) continue;
        Promise& p = *e.promise;
        retireSlot(p);
        p.scheduler = nullptr;
        Routine::Handle::from_promise(p).destroy();
    }
    stopped_.clear();
}

void RoutineScheduler::stop(RoutineHandle handle) {
    if (isRunning(handle)) stopRoutine(*entries_[handle.index].promise);
}

void RoutineScheduler::stopAll(const Component* owner) {
    if (owner && owner->routineCount_ == 0) return;
    for (std::uint32_t i = 1; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.promise && !e.promise->stopped && e.owner == owner) stopRoutine(*e.promise);
    }
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    if (!handle || handle.index >= entries_.size()) return false;
    const Entry& e = entries_[handle.index];
    return e.promise && e.generation == handle.generation && !e.promise->stopped;
}

void RoutineScheduler::resumeDue() {
    // The clocks stand still during the pass. Routines started during it wait
    // from this frame, so they are not due yet; ended and stopped ones leave
    // the order as it goes (the kept ones move up and learn their place).
    const std::uint64_t frame = time_.frameCount();
    const double clocks[2] = {time_.time(), time_.unscaledTime()};
    ++runningBodies_;
    std::size_t kept = 0;
    std::size_t size = order_.size();
    for (std::size_t i = 0; i < size; ++i) {
        Promise* p = order_[i];
        if (!p) continue;
        if (kept != i) {
            order_[kept] = p;
            p->orderIndex = static_cast<std::uint32_t>(kept);
        }
        if (frame > p->suspendFrame && clocks[static_cast<std::size_t>(p->waitClock)] >= p->dueAt) {
            const std::uint32_t seen = changes_;
            Routine::Handle::from_promise(*p).resume();
            if (changes_ != seen) [[unlikely]] {
                size = order_.size();         // it may have started others
                if (!order_[kept]) continue;  // it ended or was stopped
            }
        }
        ++kept;
    }
    order_.resize(kept);
    if (--runningBodies_ == 0 && !stopped_.empty()) releaseStopped();
}

}  // namespace engine
