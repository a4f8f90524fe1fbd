/*
 * Hands the unscaled frame time to each active camera in the Effects phase, and holds a shake
 * factor.
 */
#include "engine/render/camera_system.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/component_query.h"

namespace engine {

// NaN fails the comparison and gives 0.
void CameraSystem::setShakeScale(float scale) {
    shakeScale_ = scale > 0 ? std::min(scale, 1.0f) : 0.0f;
}

void CameraSystem::runPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::Effects) return;
    const float dt = world.time().unscaledDeltaTime();
    forEachActive<Camera>(world, [dt](Camera& c) { c.updateShake(dt); });
}

}  // namespace engine
