#pragma once

#include <vector>

#include "engine/core/frame_system.h"

namespace engine {

class ParticleEffect;

// Steps every active particle effect in the Effects phase, in scaled time,
// in scene order. Effects add it to the world when they are created.
class ParticleSystem : public FrameSystem {
public:
    explicit ParticleSystem(World&) {}
    void runPhase(FramePhase phase, World& world) override;

private:
    std::vector<ParticleEffect*> effects_;  // this frame's, reused
};

}  // namespace engine
