#include "engine/core/handle.h"

#include <mutex>
#include <new>
#include <vector>

namespace engine {
namespace {

// Slots move between a thread's own list and the table in batches: worlds
// on many threads each make and destroy hundreds of objects per fight, and
// one lock and interleaved slots for all of them kept the threads waiting
// on each other (and on each other's cache lines).
constexpr std::size_t kBatch = 64;
constexpr std::size_t kMostKept = 64 * kBatch;

struct HandleTable {
    std::mutex mutex;
    std::uint32_t used = 1;  // slots handed out so far; 0 is never used
    std::vector<std::uint32_t> freeSlots;

    // Handles checked after the table is gone (at exit) read as dead.
    ~HandleTable() {
        for (auto*& chunk : detail::handleChunks) {
            delete[] chunk;
            chunk = nullptr;
        }
    }

    // Fills an empty list with a batch: freed slots, else new ones in a row.
    void refill(std::vector<std::uint32_t>& list) {
        std::lock_guard lock(mutex);
        while (list.size() < kBatch && !freeSlots.empty()) {
            list.push_back(freeSlots.back());
            freeSlots.pop_back();
        }
        if (list.empty()) grow(list);
    }

    // One slot, straight from the table.
    std::uint32_t takeOne() {
        std::lock_guard lock(mutex);
        if (freeSlots.empty()) grow(freeSlots);
        const std::uint32_t index = freeSlots.back();
        freeSlots.pop_back();
        return index;
    }

    void giveBackOne(std::uint32_t index) {
        std::lock_guard lock(mutex);
        freeSlots.push_back(index);
    }

    // A batch of new slots in a row onto `list`; the mutex is held.
    void grow(std::vector<std::uint32_t>& list) {
        if (std::uint64_t{used} + kBatch >
            std::uint64_t{detail::kHandleChunks} * detail::kHandleChunkSize)
            throw std::bad_alloc();
        for (std::size_t i = 0; i < kBatch; ++i) {
            const std::uint32_t index = used++;
            auto*& chunk = detail::handleChunks[index >> detail::kHandleChunkBits];
            if (!chunk) chunk = new std::atomic<std::uint32_t>[detail::kHandleChunkSize] {};
        }
        // Handed out lowest first.
        for (std::uint32_t index = used; index-- > used - kBatch;) list.push_back(index);
    }

    // Takes back the `count` slots at the end of the list.
    void giveBack(std::vector<std::uint32_t>& list, std::size_t count) {
        std::lock_guard lock(mutex);
        freeSlots.insert(freeSlots.end(), list.end() - static_cast<std::ptrdiff_t>(count),
                         list.end());
        list.resize(list.size() - count);
    }
};

HandleTable& table() {
    // Built on first use, so even a Handled constructed during static initialisation finds it
    // ready.
    static HandleTable t;
    return t;
}

std::atomic<std::uint32_t>& slot(std::uint32_t index) {
    return detail::handleChunks[index >> detail::kHandleChunkBits]
                               [index & (detail::kHandleChunkSize - 1)];
}

#ifndef _WIN32
// This thread's free slots, given back to the table as the thread ends.
// (Windows builds take each slot from the table: there the game crashed on
// its first object made with this list.)
struct ThreadSlots {
    std::vector<std::uint32_t> free;
    ~ThreadSlots();
};
// Set once this thread's list is gone: a handle freed later (at exit) goes
// straight to the table.
thread_local constinit bool threadSlotsGone = false;
thread_local ThreadSlots threadSlots;

ThreadSlots::~ThreadSlots() {
    if (!free.empty()) table().giveBack(free, free.size());
    threadSlotsGone = true;
}
#endif

}  // namespace

Handled::Handled() {
    HandleTable& t = table();
#ifdef _WIN32
    const std::uint32_t index = t.takeOne();
#else
    std::vector<std::uint32_t>& free = threadSlots.free;
    if (free.empty()) t.refill(free);
    const std::uint32_t index = free.back();
    free.pop_back();
#endif
    // Odd generations are live; a released slot turns even again. The slot
    // is this object's alone until it is given back: no lock.
    const std::uint32_t gen = slot(index).load(std::memory_order_relaxed) + 1;
    slot(index).store(gen, std::memory_order_relaxed);
    handle_ = {index, gen};
}

Handled::~Handled() {
    if (!alive(handle_)) return;
    slot(handle_.index).store(handle_.generation + 1, std::memory_order_relaxed);
#ifdef _WIN32
    table().giveBackOne(handle_.index);
#else
    if (threadSlotsGone) {
        std::vector<std::uint32_t> one{handle_.index};
        table().giveBack(one, 1);
        return;
    }
    std::vector<std::uint32_t>& free = threadSlots.free;
    free.push_back(handle_.index);
    if (free.size() > kMostKept) table().giveBack(free, kMostKept / 2);
#endif
}

}  // namespace engine
