#pragma once

#include "engine/core/frame_system.h"

namespace engine {

// Updates every active camera's shake in the Effects phase, in unscaled time
// (see Camera). Cameras add it to the world when they are created.
class CameraSystem : public FrameSystem {
public:
    explicit CameraSystem(World&) {}
    void runPhase(FramePhase phase, World& world) override;
};

}  // namespace engine
