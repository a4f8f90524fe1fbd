#pragma once

#include "engine/core/describe.h"

namespace engine {

// Describes the UI components.
void registerUiTypes(TypeRegistry& registry);

}  // namespace engine
