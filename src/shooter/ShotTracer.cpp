/*
 * Repeats the fist collider's sweep every frame to find where a shot would land, then moves the
 * spark there and turns and stretches the tracer to reach it. It only reads the collider, and does
 * so whether or not the fist is armed.
 */
#include "shooter/ShotTracer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/describe.h"
#include "engine/core/portable_math.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "fighter/CircleSweep.h"
#include "fighter/PunchCollider.h"

void ShotTracer::describe(engine::TypeBuilder<ShotTracer>& t) {
    t.required("shot", &ShotTracer::shot, "the shot's tracer points nowhere");
    t.required("tracer", &ShotTracer::tracer, "the shot has no tracer");
    t.required("impact", &ShotTracer::impact, "the shot's spark stays put");
    // The lower bound of 1 matters: onUpdate divides by this length.
    t.field("tracerLength", &ShotTracer::tracerLength).unit("units").range(1, 100000);
}

void ShotTracer::onUpdate() {
    const PunchCollider* fist = shot.get();
    // Without a fist or a target, the tracer and spark stay where they last were.
    if (!fist || !fist->target) return;
    // Where the shot lands: the same sweep the collider makes while armed.
    const engine::Physics2D::Hit hit =
        Sweep(*this, {fist->target.get(), fist->offset, fist->radius, fist->direction,
                      fist->maxDistance, &fist->layerMask});
    const glm::vec3 from = fist->target->position();
    const glm::vec2 origin{from.x + fist->offset.x, from.y + fist->offset.y};
    const float reach = glm::length(fist->direction);
    // The direction need not have length 1; a zero one counts as pointing right, which avoids a
    // division by zero.
    const glm::vec2 along = reach > 0 ? fist->direction / reach : glm::vec2(1, 0);
    // It flies into the zone it touched, to the zone's middle along its line;
    // touching nothing, it flies on to the sweep's end.
    float travelled = fist->maxDistance;
    if (const engine::Collider2D* zone = hit.collider.get()) {
        const glm::vec4 middle = zone->object().localToWorld() * glm::vec4(zone->offset, 0, 1);
        // The dot product measures how far along the line the zone's middle lies: from (0, 0)
        // going right, a middle at (300, 40) gives 300, so the shot lands at (300, 0). The max
        // keeps it from ending before the point of first touch.
        travelled = std::max(hit.distance, glm::dot(glm::vec2(middle) - origin, along));
    }
    const glm::vec2 land = origin + along * travelled;
    if (engine::SceneObject* spark = impact.get()) {
        const glm::vec3 p = spark->position();
        spark->setPosition({land.x, land.y, p.z});
    }
    if (engine::SceneObject* trail = tracer.get()) {
        const glm::vec3 start = trail->position();
        // Measured from the tracer's own position, not the sweep's origin, so its angle can differ
        // from the shot's direction.
        const glm::vec2 span = land - glm::vec2(start.x, start.y);
        trail->setRotation(engine::portable::angleAxis(engine::portable::atan2(span.y, span.x),
                                                       glm::vec3(0, 0, 1)));
        const glm::vec3 s = trail->localScale();
        // Only x is stretched: a span of 500 with a tracerLength of 1000 gives a scale of 0.5.
        trail->setLocalScale({glm::length(span) / tracerLength, s.y, s.z});
    }
}
