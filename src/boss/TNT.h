#pragma once

#include "engine/core/describe.h"

// Marks the TNT template.
class TNT : public engine::Component {
    BB_COMPONENT(TNT)
};
