#pragma once

#include <vector>

#include "engine/core/world.h"

namespace engine {

// Calls fn for every active and enabled component of type T, in scene order
// (active scene, then the persistent one; depth-first, components in object
// order). fn must not create, destroy, show or hide objects: use
// collectActive for that.
template <class T, class F>
void forEachActive(const World& world, F&& fn) {
    const std::vector<T*>& all = world.components<T>();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i]->isActiveAndEnabled()) fn(*all[i]);
}

// The same components appended to `out`: collect first, then act. `out`
// gets room for every one of them, shown or not, so that showing more of
// them later does not grow it during a frame.
template <class T>
void collectActive(const World& world, std::vector<T*>& out) {
    const std::vector<T*>& all = world.components<T>();
    out.reserve(out.size() + all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i]->isActiveAndEnabled()) out.push_back(all[i]);
}

}  // namespace engine
