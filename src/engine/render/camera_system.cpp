#include "engine/render/camera_system.h"

#include "engine/render/camera.h"
#include "engine/render/component_query.h"

namespace engine {

void CameraSystem::runPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::Effects) return;
    const float dt = world.time().unscaledDeltaTime();
    forEachActive<Camera>(world, [dt](Camera& c) { c.updateShake(dt); });
}

}  // namespace engine
