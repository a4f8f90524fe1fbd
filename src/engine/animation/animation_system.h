#pragma once

#include <vector>

#include "engine/core/frame_system.h"

namespace engine {

class Animator;

// Steps every enabled Animator on an active object once per frame in the
// Animation phase, in scaled time (the time scale slows and freezes them),
// in scene order. Animators add it to the world when they are created.
// Clip events may create, show, hide or destroy objects while it runs.
class AnimationSystem : public FrameSystem {
public:
    explicit AnimationSystem(World&) {}
    void runPhase(FramePhase phase, World& world) override;

private:
    std::vector<Animator*> animators_;  // this frame's, reused
};

}  // namespace engine
