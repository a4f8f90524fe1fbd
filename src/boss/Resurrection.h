#pragma once

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"

// The thunder effect of the boss's resurrection.
class Resurrection : public engine::Component {
    BB_COMPONENT(Resurrection)
public:
    engine::Ref<engine::Animator> animator;  // "Thunderlight" on layer 1
    engine::Ref<engine::SceneObject> thunder;
    engine::Ref<engine::SceneObject> target;  // the thunder takes its x

    void StartThunder();
};
