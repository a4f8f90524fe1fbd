#include <cstdint>

#include "engine/animation/animator.h"

namespace engine {

int animHash(std::string_view name) {
    // FNV-1a, 32 bits: fixed across platforms and runs, so hashes stored in
    // content and code always agree.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace engine
