#pragma once

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"

class PunchCollider;

// The look of one side's shot: its tracer runs from where it stands (the
// gun's muzzle) to where that side's shot lands now, and the spark sits
// there. The shot is the fist collider's own sweep, taken every frame, so
// both follow the boss as he moves: it lands in the first of the boss's
// zones it touches, at the zone's middle along the shot's line; touching
// nothing, it flies on to the sweep's end. The scene's shot clip shows,
// stretches and fades the tracer's child and the spark.
class ShotTracer : public engine::Component {
    BB_COMPONENT(ShotTracer)
public:
    engine::Ref<PunchCollider> shot;          // the side's fist collider
    engine::Ref<engine::SceneObject> tracer;  // turned and stretched toward the landing point
    engine::Ref<engine::SceneObject> impact;  // placed at the landing point
    float tracerLength = 1000;                // units the tracer spans at scale 1

protected:
    void onUpdate() override;
};
