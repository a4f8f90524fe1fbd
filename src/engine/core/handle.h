#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

namespace detail {
// The handle table's generations, in chunks that never move once made, so a
// check reads them without a lock while worlds on other threads add slots.
// Constant-initialised, so it is valid at any time.
constexpr std::uint32_t kHandleChunkBits = 14;
constexpr std::uint32_t kHandleChunkSize = 1u << kHandleChunkBits;
constexpr std::uint32_t kHandleChunks = 1u << 14;
constinit inline std::atomic<std::uint32_t>* handleChunks[kHandleChunks]{};
}  // namespace detail

// A slot in the process-wide handle table. Index 0 is never used so that a
// zeroed handle reads as empty.
struct HandleId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const HandleId&) const = default;
};

// Scene objects and components derive from this: each owns one slot for its
// lifetime, and every Ref to it checks the slot's generation before use.
// Each thread keeps its own free slots (a world may be built on a loading
// thread, and bulk fights run one world per thread); they move to and from
// the shared table in batches, under a lock.
class Handled {
public:
    Handled();
    virtual ~Handled();
    Handled(const Handled&) = delete;
    Handled& operator=(const Handled&) = delete;

    HandleId handleId() const { return handle_; }
    // Inline: every Ref checks it on every use.
    static bool alive(HandleId id);

private:
    HandleId handle_;
};

inline bool Handled::alive(HandleId id) {
    // A handle is only ever given for a slot of a chunk made before it, so
    // the chunk is there; an index outside the table is a zeroed handle.
    if (id.index == 0) return false;
    const std::atomic<std::uint32_t>* chunk =
        detail::handleChunks[id.index >> detail::kHandleChunkBits];
    return chunk && chunk[id.index & (detail::kHandleChunkSize - 1)].load(
                        std::memory_order_relaxed) == id.generation;
}

}  // namespace engine
