#pragma once

#include "engine/core/describe_fwd.h"

// Registers the fight's sound, visual-effect and camera managers.
void registerPresentationTypes(engine::TypeRegistry& registry);
