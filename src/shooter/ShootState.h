#pragma once

#include "engine/core/describe_fwd.h"

// One side of a shooter's gun: `shoot` while that side's cooldown runs.
enum class ShootState : int {
    idle = 0,
    shoot = 1,
};

BB_ENUM_NAMES(ShootState, "idle", "shoot");
