#pragma once

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"

class BossBehaviour;

// Marks a hittable zone of the boss: an object with a 2D collider on a layer
// the fists sweep ("Boss").
class HitCollider : public engine::Component {
    BB_COMPONENT(HitCollider)
public:
    engine::Ref<BossBehaviour> bossBehaviour;
};
