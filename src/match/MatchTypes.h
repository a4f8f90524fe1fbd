#pragma once

#include "engine/core/describe.h"

// Registers every component type of the fight match and its presentation.
void registerMatchTypes(engine::TypeRegistry& registry);
