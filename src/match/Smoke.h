#pragma once

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"

// Sets the pace of an animated smoke once, on its first frame.
class Smoke : public engine::Component {
    BB_COMPONENT(Smoke)
public:
    engine::Ref<engine::Animator> animator;
    float speed = 0;  // playback speed factor of animator

protected:
    void onStart() override;
};
