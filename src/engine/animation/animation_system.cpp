#include "engine/animation/animation_system.h"

#include "engine/animation/animator.h"
#include "engine/render/component_query.h"

namespace engine {

void AnimationSystem::runPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::Animation) return;
    animators_.clear();
    // Collected first: clip events may change the scene while we step.
    collectActive(world, animators_);
    const float dt = world.time().deltaTime();
    for (Animator* a : animators_)
        if (a->isActiveAndEnabled()) a->advance(dt);
}

}  // namespace engine
