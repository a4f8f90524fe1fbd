#pragma once

#include "engine/core/describe_fwd.h"

namespace engine {

// Describes the UI components.
void registerUiTypes(TypeRegistry& registry);

}  // namespace engine
