#pragma once

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"

// A plain health value with a floor at 0.
class Health : public engine::Component {
    BB_COMPONENT(Health)
public:
    float health = 100;

    // Lowers `health` by `dam`, never below 0.
    void Damage(float dam);
};
