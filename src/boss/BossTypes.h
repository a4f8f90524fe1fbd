#pragma once

#include "engine/core/describe.h"

// Registers the boss's component types.
void registerBossTypes(engine::TypeRegistry& registry);
