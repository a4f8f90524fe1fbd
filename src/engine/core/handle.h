#pragma once

#include <cstdint>
#include <vector>

namespace engine {

namespace detail {
// The handle table's generations as Handled::alive reads them; the table
// updates this as it grows. Constant-initialised, so it is valid at any time.
struct HandleView {
    const std::uint32_t* generations = nullptr;
    std::uint32_t size = 0;
};
constinit inline HandleView handleView{};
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
// Single-threaded: handles are made and checked on the main thread only.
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
    const detail::HandleView& v = detail::handleView;
    return id.index != 0 && id.index < v.size && v.generations[id.index] == id.generation;
}

}  // namespace engine
