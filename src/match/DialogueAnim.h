#pragma once

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"

// One speech bubble: shows itself, plays its animation and hides itself a
// second of game time later, which returns it to its pool.
class DialogueAnim : public engine::Component {
    BB_COMPONENT(DialogueAnim)
public:
    static constexpr float kShowSeconds = 1.0f;

    engine::Ref<engine::Animator> animator;

    void PlayAnim();

private:
    void FinishAnim();
};
