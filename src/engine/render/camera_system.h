#pragma once

#include "engine/core/frame_system.h"

namespace engine {

// Updates every active camera's shake in the Effects phase, in unscaled time
// (see Camera). Cameras add it to the world when they are created.
class CameraSystem : public FrameSystem {
public:
    explicit CameraSystem(World&) {}
    void runPhase(FramePhase phase, World& world) override;

    // Scales every impulse from now on (the player's reduce motion): 1 as
    // made, 0 none. Clamped to 0..1.
    float shakeScale() const { return shakeScale_; }
    void setShakeScale(float scale);

private:
    float shakeScale_ = 1;
};

}  // namespace engine
