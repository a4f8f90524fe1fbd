#pragma once

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"

// Marks the might menu's level group; it has no data and no behaviour.
class MightLevelManager : public engine::Component {
    BB_COMPONENT(MightLevelManager)
};
