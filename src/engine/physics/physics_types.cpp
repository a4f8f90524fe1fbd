/*
 * Adds the concrete circle, box and polygon colliders to the caller's registry; abstract
 * Collider2D is left out.
 */
#include "engine/physics/physics_types.h"

#include "engine/core/describe.h"
#include "engine/physics/collider2d.h"

namespace engine {

void registerPhysicsTypes(TypeRegistry& registry) {
    registry.add<CircleCollider2D>();
    registry.add<BoxCollider2D>();
    registry.add<PolygonCollider2D>();
}

}  // namespace engine
