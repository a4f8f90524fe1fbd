#pragma once

#include "engine/animation/animator.h"
#include "engine/core/describe.h"

// Sets the pace of an animated smoke once, on its first frame.
class Smoke : public engine::Component {
    BB_COMPONENT(Smoke)
public:
    engine::Ref<engine::Animator> animator;
    float speed = 0;  // playback speed factor of animator

protected:
    void onStart() override;
};
