#include "engine/render/particle_system.h"

#include "engine/render/component_query.h"
#include "engine/render/hit_stop.h"
#include "engine/render/particle_effect.h"

namespace engine {

void ParticleSystem::runPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::Effects) return;
    effects_.clear();
    // Collected first: a finished effect may hide its object while stepping.
    collectActive(world, effects_);
    const float dt = world.time().deltaTime();
    // Read once, so all effects of a frame get the same answer.
    const bool held = hitStopHolding(world);
    for (ParticleEffect* e : effects_)
        if (e->isActiveAndEnabled() && !(held && e->hitStop)) e->step(dt);
}

}  // namespace engine
