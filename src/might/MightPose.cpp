/*
 * Blends the figure's body scale, arm angle and aura alpha by one animator parameter each frame,
 * and leaves all three untouched while layer 1 plays another state.
 */
#include "might/MightPose.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>
#include "engine/core/describe.h"
#include "engine/core/portable_math.h"

void MightPose::describe(engine::TypeBuilder<MightPose>& t) {
    t.section("POSE");
    t.field("animator", &MightPose::animator);
    t.field("body", &MightPose::body);
    t.field("arm", &MightPose::arm);
    t.field("aura", &MightPose::aura);
    t.field("bodyLoadedScale", &MightPose::bodyLoadedScale);
    t.field("armRestAngle", &MightPose::armRestAngle).unit("degrees");
    t.field("armLoadedAngle", &MightPose::armLoadedAngle).unit("degrees");
    t.field("auraLoadedAlpha", &MightPose::auraLoadedAlpha);
    t.animatorContract("animator", &MightPose::animator, {"Might.Might_Idle"}, {"MightLerp"});
}

void MightPose::onUpdate() {
    static const int kIdle = engine::animHash("Might.Might_Idle");
    if (!animator || animator->currentStateHash(1) != kIdle) return;
    // Clamped so that an out-of-range parameter cannot push the pose past its loaded end.
    const float lerp = std::clamp(animator->getFloat("MightLerp"), 0.0f, 1.0f);
    if (body) {
        // With the default scale, a half-full meter gives 1.04 wide and 0.95 high.
        const glm::vec2 s = glm::mix(glm::vec2(1.0f), bodyLoadedScale, lerp);
        body->setLocalScale({s.x, s.y, 1.0f});
    }
    if (arm) {
        // Halfway between the default 0 and 70 degrees the arm stands at 35.
        const float degrees = glm::mix(armRestAngle, armLoadedAngle, lerp);
        arm->setLocalRotation(
            engine::portable::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
    }
    if (aura) aura->color.a = auraLoadedAlpha * lerp;
}
