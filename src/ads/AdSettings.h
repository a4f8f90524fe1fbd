#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

// A unit identifier: the scene's own when it sets one, else the project's
// setting `key`, else "" (the service then has no unit to serve).
std::string AdUnit(const engine::Component& from, const std::string& sceneValue,
                   std::string_view key);
