#include "engine/core/routine.h"

#include <array>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Free lists of routine frames by 64-byte size class. Frames larger than the
// last class go straight to the heap.
constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClasses = 32;

struct FreeNode {
    FreeNode* next;
};

struct FramePool {
    std::array<FreeNode*, kClasses> heads{};

    ~FramePool() {
        for (auto*& head : heads) {
            while (head) {
                FreeNode* next = head->next;
                std::free(head);
                head = next;
            }
        }
    }
};

FramePool& pool() {
    static FramePool p;
    return p;
}

std::size_t sizeClass(std::size_t size) {
    return (size + kClassSize - 1) / kClassSize - 1;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t c = sizeClass(size);
    auto& p = pool();
    if (c < kClasses && p.heads[c]) {
        FreeNode* node = p.heads[c];
        p.heads[c] = node->next;
        return node;
    }
    std::size_t bytes = c < kClasses ? (c + 1) * kClassSize : size;
    void* mem = std::malloc(bytes);
    if (!mem) throw std::bad_alloc();
    return mem;
}

void Routine::promise_type::operator delete(void* ptr, std::size_t size) {
    std::size_t c = sizeClass(size);
    if (c < kClasses) {
        auto* node = static_cast<FreeNode*>(ptr);
        node->next = pool().heads[c];
        pool().heads[c] = node;
    } else {
        std::free(ptr);
    }
}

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

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Seconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::promise_type::Wait::Scaled;
    p.waitSeconds = seconds;
    if (p.scheduler) {
        p.waitStart = p.scheduler->time().time();
        p.suspendFrame = p.scheduler->time().frameCount();
    }
}

void SecondsUnscaled::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::promise_type::Wait::Unscaled;
    p.waitSeconds = seconds;
    if (p.scheduler) {
        p.waitStart = p.scheduler->time().unscaledTime();
        p.suspendFrame = p.scheduler->time().frameCount();
    }
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::promise_type::Wait::Frame;
    if (p.scheduler) p.suspendFrame = p.scheduler->time().frameCount();
}

RoutineScheduler::~RoutineScheduler() {
    for (std::uint32_t i = 1; i < entries_.size(); ++i) {
        if (entries_[i].handle) entries_[i].handle.destroy();
    }
}

RoutineHandle RoutineScheduler::start(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    h.promise().scheduler = this;

    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[index];
    e.handle = h;
    e.owner = owner;
    e.executing = false;
    e.stopped = false;
    RoutineHandle handle{index, e.generation};
    order_.push_back(handle);
    ++running_;
    if (owner) ++owner->routineCount_;

    resumeEntry(index);
    return handle;
}

void RoutineScheduler::resumeEntry(std::uint32_t index) {
    entries_[index].executing = true;
    Routine::Handle h = entries_[index].handle;
    h.resume();
    // entries_ may have grown while the body ran: index again.
    Entry& e = entries_[index];
    e.executing = false;
    if (e.stopped || h.done()) release(index);
}

void RoutineScheduler::release(std::uint32_t index) {
    Entry& e = entries_[index];
    if (!e.handle) return;
    e.handle.destroy();
    e.handle = nullptr;
    if (e.owner) --e.owner->routineCount_;
    e.owner = nullptr;
    e.stopped = false;
    ++e.generation;
    freeSlots_.push_back(index);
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

bool RoutineScheduler::due(const Routine::promise_type& p) const {
    if (time_.frameCount() <= p.suspendFrame) return false;
    switch (p.wait) {
        case Routine::promise_type::Wait::Scaled:
            return time_.time() - p.waitStart + Time::kTimeEpsilon >= p.waitSeconds;
        case Routine::promise_type::Wait::Unscaled:
            return time_.unscaledTime() - p.waitStart + Time::kTimeEpsilon >= p.waitSeconds;
        case Routine::promise_type::Wait::Frame:
        case Routine::promise_type::Wait::None:
            return true;
    }
    return true;
}

void RoutineScheduler::resumeDue() {
    // Routines started during this pass are appended and are not due yet.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineHandle handle = order_[i];
        if (!isRunning(handle)) continue;
        if (!due(entries_[handle.index].handle.promise())) continue;
        resumeEntry(handle.index);
    }
    std::erase_if(order_, [this](RoutineHandle h) { return !isRunning(h); });
}

}  // namespace engine
