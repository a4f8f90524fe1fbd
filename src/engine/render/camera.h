#pragma once

#include <glm/glm.hpp>

#include "engine/core/describe.h"

namespace engine {

// Orthographic camera: shows `size` design pixels around its object's
// position, plus the shake of every impulse listener on the same object.
class Camera : public Component {
    BB_COMPONENT(Camera)
public:
    glm::vec2 size{1920.0f, 1080.0f};
    Color background{0.05f, 0.05f, 0.08f, 1.0f};
    // The current shake offset (world units), updated each frame.
    glm::vec2 shakeOffset() const { return shake_; }

    void addShake(float strength);
    // Decay and sample the shake: called by the effects system.
    void updateShake(float dt);

private:
    glm::vec2 shake_{0.0f};
    float energy_ = 0;
    float phase_ = 0;
};

// Raises camera impulses: an impulse of strength s shakes the camera, decaying
// within a fraction of a second; impulses add up.
class CameraImpulseSource : public Component {
    BB_COMPONENT(CameraImpulseSource)
public:
    float defaultStrength = 1.0f;
    void generateImpulse(float strength);
    void generateDefaultImpulse() { generateImpulse(defaultStrength); }
};

}  // namespace engine
