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
    world.forEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy() || o.isDestroying()) return;
        for (std::size_t i = 0; i < o.componentCount(); ++i)
            if (auto* t = dynamic_cast<T*>(&o.component(i)); t && t->isActiveAndEnabled()) fn(*t);
    });
}

// The same components appended to `out`: collect first, then act.
template <class T>
void collectActive(const World& world, std::vector<T*>& out) {
    forEachActive<T>(world, [&](T& t) { out.push_back(&t); });
}

}  // namespace engine
