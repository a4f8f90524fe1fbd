#include "engine/core/handle.h"

namespace engine {
namespace {

struct HandleTable {
    std::vector<std::uint32_t> generations{0};
    std::vector<std::uint32_t> freeSlots;

    // Handles checked after the table is gone (at exit) read as dead.
    ~HandleTable() { detail::handleView = {}; }

    HandleId acquire() {
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(generations.size());
            generations.push_back(0);
            detail::handleView = {generations.data(),
                                  static_cast<std::uint32_t>(generations.size())};
        }
        // Odd generations are live; a released slot turns even again.
        std::uint32_t gen = ++generations[index];
        return {index, gen};
    }

    void release(HandleId id) {
        if (id.index == 0 || id.index >= generations.size()) return;
        if (generations[id.index] != id.generation) return;
        ++generations[id.index];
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
