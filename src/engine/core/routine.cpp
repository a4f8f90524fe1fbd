#include "engine/core/routine.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

namespace routine_frames {

thread_local constinit FreeFrame* freeFrames[kClasses] = {};

namespace {
// Gives a thread's free frames back when the thread (or the program) ends.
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
};
// The program's first thread, whose frames may all come from other threads.
FreeAtExit freeAtExit;
}  // namespace

void* allocate(std::size_t size) {
    // Every thread that makes frames lets them go as it ends.
    thread_local FreeAtExit threadFrames;
    (void)threadFrames;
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

void Routine::discard(Handle h) {
    // Never started: nothing of it ran.
    h.destroy();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) discard(handle_);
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

namespace {
// Apart, so that starting a routine stays a short call.
[[gnu::cold, gnu::noinline]] void reportRoutineOutsideScene(const Component& c) {
    Log::error(c.describePath() + ": a routine was started outside a live scene");
}
}  // namespace

RoutineScheduler* RoutineScheduler::of(Component& owner, bool report) {
    SceneObject* o = owner.object_;
    // Inline rather than SceneObject::world(): an object always has a scene.
    World* w = o ? o->scene().world() : nullptr;
    if (!w) [[unlikely]] {
        if (report) reportRoutineOutsideScene(owner);
        return nullptr;
    }
    // An inactive object runs no routines, as its deactivation would stop them.
    if (!o->activeInHierarchy() || owner.destroying_ || o->isDestroying()) return nullptr;
    return &w->routines();
}

inline RoutineHandle RoutineScheduler::add(Component& owner, Promise& p) {
    const std::uint32_t index = freeHead_;
    if (index == 0 || order_.size() == order_.capacity()) [[unlikely]]
        return addGrowing(owner, p);
    Entry& e = entries_[index];
    freeHead_ = e.nextFree;
    e.promise = &p;
    p.orderIndex = static_cast<std::uint32_t>(order_.size());
    order_.push_back(&p);
    p.scheduler = this;
    p.clock = &time_;
    p.owner = &owner;
    p.ownerRoutines = &owner.routineCount_;
    p.slot = index;
    p.generation = ++e.generation;
    p.stopped = false;
    p.starting = true;
    ++owner.routineCount_;
    changed_ = true;
    return {index, p.generation};
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine::Handle h) {
    if (!h) [[unlikely]]
        return {};
    RoutineScheduler* s = of(owner, true);
    if (!s) [[unlikely]] {
        h.destroy();
        return {};
    }
    Promise& p = h.promise();
    // The handle from before the run, not read back from the frame it wrote.
    const RoutineHandle handle = s->add(owner, p);
    h.resume();
    return s->finishStart(p, handle);
}

RoutineHandle RoutineScheduler::addGrowing(Component& owner, Promise& p) {
    // What may throw comes first, so that a throw leaves nothing half done.
    if (freeHead_ == 0) {
        entries_.emplace_back();
        freeHead_ = static_cast<std::uint32_t>(entries_.size() - 1);
    }
    if (order_.size() == order_.capacity())
        order_.reserve(std::max<std::size_t>(16, 2 * order_.size()));
    return add(owner, p);
}

void RoutineScheduler::endFirstRun(Promise& p) {
    const std::uint32_t at = p.orderIndex;
    // Nothing of it runs any more.
    release(p);
    // It leaves the order at once, unless it started others behind it (the
    // next pass drops it).
    if (!order_[at] && at + 1 == order_.size()) order_.pop_back();
}

std::size_t RoutineScheduler::runningCount() const {
    std::size_t n = 0;
    for (const Entry& e : entries_) n += e.promise != nullptr;
    return n;
}

void RoutineScheduler::release(Promise& p) {
    retire(p);
    destroyFrame(p);
}

void RoutineScheduler::destroyFrame(Promise& p) {
    // Last, and unhooked: the frame's locals may start or stop routines as
    // they go, which may reuse the slot.
    p.scheduler = nullptr;
    Routine::Handle::from_promise(p).destroy();
}

void RoutineScheduler::stopRoutine(Promise& p) {
    if (!inPass_ && !p.starting) {
        release(p);
        return;
    }
    // It may be executing, or up the stack of bodies that started others:
    // it leaves the order now and its frame goes once the pass, or its own
    // start, is done.
    p.stopped = true;
    order_[p.orderIndex] = nullptr;
    changed_ = true;
    if (!p.starting) stopped_.push_back(RoutineHandle{p.slot, p.generation});
}

void RoutineScheduler::releaseStopped() {
    // By index: a freed frame's locals may stop more as they go.
    for (std::size_t i = 0; i < stopped_.size(); ++i) {
        const RoutineHandle h = stopped_[i];
        Entry& e = entries_[h.index];
        // Gone already if it ran to its end after it was stopped.
        if (!e.promise || e.generation != h.generation) continue;
        // Its place in the order went as it was stopped.
        Promise& p = *e.promise;
        retireSlot(p);
        destroyFrame(p);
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
        if (e.promise && !e.promise->stopped && e.promise->owner == owner) stopRoutine(*e.promise);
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
    inPass_ = true;
    changed_ = false;
    Promise** order = order_.data();
    std::size_t size = order_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size; ++i) {
        Promise* p = order[i];
        if (!p) continue;
        if (kept != i) {
            order[kept] = p;
            p->orderIndex = static_cast<std::uint32_t>(kept);
        }
        if (frame > p->suspendFrame && clocks[static_cast<std::size_t>(p->waitClock)] >= p->dueAt) {
            Routine::Handle::from_promise(*p).resume();
            if (changed_) [[unlikely]] {
                changed_ = false;
                order = order_.data();  // it may have started others
                size = order_.size();
                if (!order[kept]) continue;  // it ended or was stopped
            }
        }
        ++kept;
    }
    order_.resize(kept);
    inPass_ = false;
    if (!stopped_.empty()) releaseStopped();
}

}  // namespace engine
