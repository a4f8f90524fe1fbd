#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"

// Keeps this object with a target: gliding after it in the screen plane
// (speed above 0) or pinned to it, rotation included (speed 0 or below).
class FollowTarget : public engine::Component {
    BB_COMPONENT(FollowTarget)
public:
    engine::Ref<engine::SceneObject> target;
    glm::vec3 offset{0.0f};  // units; the glide uses only x and y
    float speed = 10;        // units per second

protected:
    void onUpdate() override;
};
