/*
 * Casts a circle from the target's x and y plus the offset against the named layers, and returns a
 * default hit when the target, the layer list or the mask is empty.
 */
#include "fighter/CircleSweep.h"

#include <bit>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

engine::Physics2D::Hit Sweep(const engine::Component& owner, const CircleSweep& sweep) {
    if (!sweep.target) return {};  // a required field: scene building names it
    auto& physics = owner.world().system<engine::Physics2D>();
    if (!sweep.layers) return {};
    // A name listed twice sets one bit, so the count below falls short of the size and the names
    // are walked, yet nothing is reported for it.
    const engine::LayerMask mask = physics.mask(*sweep.layers);
    // Every name found (the usual case) needs no second look.
    if (static_cast<std::size_t>(std::popcount(mask)) != sweep.layers->size())
        for (const auto& name : *sweep.layers)
            if (int layer = physics.layer(name); layer < 0 || layer >= 32)
                owner.sceneError("layerMask:" + name,
                                 "layerMask names the unknown layer '" + name + "'");
    if (mask == 0) return {};
    glm::vec3 p = sweep.target->position();
    glm::vec2 origin{p.x + sweep.offset.x, p.y + sweep.offset.y};
    return physics.circleCast(origin, sweep.radius, sweep.direction, sweep.maxDistance, mask);
}
