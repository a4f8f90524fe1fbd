#include "engine/animation/animation_system.h"

#include "engine/animation/animator.h"
#include "engine/render/component_query.h"
#include "engine/render/hit_stop.h"

namespace engine {

void AnimationSystem::runPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::Animation) return;
    animators_.clear();
    // Collected first: clip events may change the scene while we step.
    collectActive(world, animators_);
    const float dt = world.time().deltaTime();
    // A held animator still shows what was just played on it, at its start.
    const bool held = hitStopHolding(world);
    for (Animator* a : animators_)
        if (a->isActiveAndEnabled()) a->advance(held && a->hitStop ? 0.0f : dt);
}

}  // namespace engine
