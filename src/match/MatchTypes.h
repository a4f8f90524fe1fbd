#pragma once

#include "engine/core/describe_fwd.h"

// Registers the fight match's component types: the match manager, dialogue, following and smoke.
void registerMatchTypes(engine::TypeRegistry& registry);
