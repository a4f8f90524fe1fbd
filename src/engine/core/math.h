#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Vectors count as equal when their squared distance is below 9.99999944e-11.
inline bool approximatelyEqual(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d) < 9.99999944e-11f;
}
inline bool approximatelyEqual(const glm::vec2& a, const glm::vec2& b) {
    glm::vec2 d = a - b;
    return glm::dot(d, d) < 9.99999944e-11f;
}

// Euler angles in degrees, applied about z, then x, then y.
glm::quat eulerDegrees(float x, float y, float z);
inline glm::quat eulerDegrees(const glm::vec3& e) {
    return eulerDegrees(e.x, e.y, e.z);
}
// The inverse of eulerDegrees, each angle in [0, 360).
glm::vec3 toEulerDegrees(const glm::quat& q);

// Normalised linear blend of two rotations (t = 0: a, t = 1: b), taking the
// shorter way round.
glm::quat blendRotation(const glm::quat& a, const glm::quat& b, float t);

// Moves `current` toward `target` by at most maxDelta, landing exactly on it.
glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

}  // namespace engine
