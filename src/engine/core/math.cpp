/*
 * Converts between Euler angles and quaternions and steps rotations and positions. Sines, cosines
 * and arctangents go through the portable functions, so new code here should use them too.
 */
#include "engine/core/math.h"

#include <cmath>

#include "engine/core/portable_math.h"

namespace engine {

glm::quat eulerDegrees(float x, float y, float z) {
    glm::quat qx = portable::angleAxis(glm::radians(x), glm::vec3(1, 0, 0));
    glm::quat qy = portable::angleAxis(glm::radians(y), glm::vec3(0, 1, 0));
    glm::quat qz = portable::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
    // z first, then x, then y: the rightmost factor applies first.
    return glm::normalize(qy * qx * qz);
}

glm::vec3 toEulerDegrees(const glm::quat& q) {
    // glm's extractEulerAngleYXZ, through the portable functions.
    const glm::mat4 m = glm::mat4_cast(q);
    // glm indexes the column first, so m[2][0] is the x part of the third column.
    const float y = portable::atan2(m[2][0], m[2][2]);
    const float c2 = std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]);
    const float x = portable::atan2(-m[2][1], c2);
    const float s1 = portable::sin(y), c1 = portable::cos(y);
    const float z = portable::atan2(s1 * m[1][2] - c1 * m[1][0], c1 * m[0][0] - s1 * m[0][2]);
    auto wrap = [](float rad) {
        float d = glm::degrees(rad);
        // fmod keeps the sign, so -90 stays -90 and becomes 270 below; 359.99995 counts as a full
        // turn and gives 0.
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        if (d >= 360.0f - 1e-4f) d = 0;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

glm::quat blendRotation(const glm::quat& a, const glm::quat& b, float t) {
    // q and -q are the same rotation; flipping b picks the nearer one.
    glm::quat bb = glm::dot(a, b) < 0.0f ? -b : b;
    glm::quat r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                a.z + (bb.z - a.z) * t);
    float len = glm::length(r);
    // A blend of length zero has no direction, so a is returned.
    return len > 0 ? r / len : a;
}

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    glm::vec3 d = target - current;
    float dist = glm::length(d);
    // The zero test prevents a division by zero when maxDelta is negative.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

}  // namespace engine
