#pragma once

#include "engine/core/describe_fwd.h"

namespace engine {

// Describes the house ads' view component.
void registerAdsTypes(TypeRegistry& registry);

}  // namespace engine
