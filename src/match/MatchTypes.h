#pragma once

#include "engine/core/describe_fwd.h"

// Registers every component type of the fight match and its presentation.
void registerMatchTypes(engine::TypeRegistry& registry);
