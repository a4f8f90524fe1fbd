#include "engine/core/handle.h"

#include <mutex>
#include <new>
#include <vector>

namespace engine {
namespace {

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

    std::atomic<std::uint32_t>& slot(std::uint32_t index) {
        return detail::handleChunks[index >> detail::kHandleChunkBits]
                                   [index & (detail::kHandleChunkSize - 1)];
    }

    HandleId acquire() {
        std::lock_guard lock(mutex);
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            if ((used >> detail::kHandleChunkBits) >= detail::kHandleChunks) throw std::bad_alloc();
            index = used++;
            auto*& chunk = detail::handleChunks[index >> detail::kHandleChunkBits];
            if (!chunk) chunk = new std::atomic<std::uint32_t>[detail::kHandleChunkSize] {};
        }
        // Odd generations are live; a released slot turns even again.
        const std::uint32_t gen = slot(index).load(std::memory_order_relaxed) + 1;
        slot(index).store(gen, std::memory_order_relaxed);
        return {index, gen};
    }

    void release(HandleId id) {
        std::lock_guard lock(mutex);
        if (id.index == 0 || id.index >= used) return;
        std::atomic<std::uint32_t>& s = slot(id.index);
        if (s.load(std::memory_order_relaxed) != id.generation) return;
        s.store(id.generation + 1, std::memory_order_relaxed);
        freeSlots.push_back(id.index);
    }
};

HandleTable& table() {
    static HandleTable t;
    return t;
}

}  // namespace

Handled::Handled() : handle_(table().acquire()) {}

Handled::~Handled() {
    table().release(handle_);
}

}  // namespace engine
