/*
 * Moves the object after its target on each update, in one of two ways chosen by the sign of
 * `speed`; with no target it does nothing.
 */
#include "match/FollowTarget.h"

#include "engine/core/describe.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

void FollowTarget::describe(engine::TypeBuilder<FollowTarget>& t) {
    t.section("FOLLOW");
    t.required("target", &FollowTarget::target, "the object stays where it is");
    t.field("offset", &FollowTarget::offset).unit("units");
    t.field("speed", &FollowTarget::speed).unit("units/s");
}

void FollowTarget::onUpdate() {
    if (!target) return;
    const glm::vec3 goal = target->position() + offset;
    if (speed > 0) {
        // The glide stays in the screen plane: depth is forced to 0.
        const glm::vec3 current = object().position();
        // Scaling by the frame time makes the pace independent of the frame rate: at speed 10 a
        // frame of 0.02 s moves at most 0.2 units, and the step ends on the goal without passing
        // it.
        const glm::vec3 next =
            engine::moveTowards(glm::vec3(current.x, current.y, 0.0f),
                                glm::vec3(goal.x, goal.y, 0.0f), speed * time().deltaTime());
        object().setPosition(next);
    } else {
        // Pinning keeps the goal's depth, so the offset's z counts here.
        object().setPosition(goal);
        object().setRotation(target->rotation());
    }
}
