#pragma once

#include "engine/core/describe_fwd.h"

// Registers the settings panel's components.
void registerSettingsTypes(engine::TypeRegistry& registry);
