#pragma once

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"

// Marks the TNT template.
class TNT : public engine::Component {
    BB_COMPONENT(TNT)
};
