#pragma once

#include <cstddef>

#include "engine/core/check.h"
#include "engine/core/random.h"

// A whole number from a to b, both ends possible.
inline int DrawInclusive(engine::Random& random, int a, int b) {
    return random.range(a, b + 1);
}

// An index into a list of `count` entries; count must be above 0.
inline std::size_t DrawIndex(engine::Random& random, std::size_t count) {
    BB_ASSERT(count > 0);
    return static_cast<std::size_t>(random.range(0, static_cast<int>(count)));
}
