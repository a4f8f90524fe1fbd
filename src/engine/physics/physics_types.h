#pragma once

#include "engine/core/describe_fwd.h"

namespace engine {

// Describes the 2D collider components.
void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
