#pragma once

#include <cstdint>
#include <vector>

namespace engine {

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
    static bool alive(HandleId id);

private:
    HandleId handle_;
};

}  // namespace engine
