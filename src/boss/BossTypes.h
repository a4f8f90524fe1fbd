#pragma once

#include "engine/core/describe_fwd.h"

// Registers the boss's component types.
void registerBossTypes(engine::TypeRegistry& registry);
