#pragma once

#include <glm/glm.hpp>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"

// The figure's loading pose, driven by the animator's "MightLerp" parameter
// (the meter, 0..1) while layer 1 plays "Might_Idle": the body crouches,
// the striking arm winds back and the aura glows as the meter fills. The
// idle clip keys none of these parts, so the pose and the clip never fight;
// the strike's own states take them over.
class MightPose : public engine::Component {
    BB_COMPONENT(MightPose)
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SceneObject> body;
    engine::Ref<engine::SceneObject> arm;
    engine::Ref<engine::SpriteRenderer> aura;
    glm::vec2 bodyLoadedScale{1.08f, 0.9f};  // body scale at a full meter
    float armRestAngle = 0;                  // degrees
    float armLoadedAngle = 70;               // degrees, at a full meter
    float auraLoadedAlpha = 0.9f;

protected:
    void onUpdate() override;
};
