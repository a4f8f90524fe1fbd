#pragma once

#include "engine/core/describe_fwd.h"

// Registers every component type of the might mini-game.
void registerMightTypes(engine::TypeRegistry& registry);
