#pragma once

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

// Owns the camera rig's controller and its impulse source: other components
// shake the screen and play camera moves through the registered instance.
class CameraManager : public engine::Component {
    BB_COMPONENT(CameraManager)
public:
    static CameraManager* Instance(const engine::World& world);

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::CameraImpulseSource> impulseSource;

    // One impulse of this strength.
    void Shake(float force);

protected:
    void onCreate() override;
};
