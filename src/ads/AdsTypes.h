#pragma once

#include "engine/core/describe_fwd.h"

// Describes the ad manager and its two wrappers.
void registerAdvertisingTypes(engine::TypeRegistry& registry);
