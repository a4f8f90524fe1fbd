#pragma once

#include "engine/core/describe_fwd.h"

// Registers every component type of the menus and the scene flow.
void registerMenuTypes(engine::TypeRegistry& registry);
