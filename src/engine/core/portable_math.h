#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Maths that gives the same bits on every system the game runs on.
//
//   const float a = engine::portable::atan2(dy, dx);
//   trail->setRotation(engine::portable::angleAxis(a, glm::vec3(0, 0, 1)));
//
// A recording replays to the same end state on Linux, Windows and in the
// browser only if the fight computes the same numbers everywhere. The C
// libraries' sin, cos, atan2, exp and pow differ in their last bits between
// systems (and glm's angleAxis and eulerAngles call them); these use only
// +, -, *, / and sqrt, which IEEE 754 rounds the same way everywhere, in
// double precision, so a float result is almost always the correctly rounded
// one (what glibc's float functions give too). Every call the fight's logic
// makes to such a function goes through here; sqrt, floor, fmod and the like
// are exact already.
//
// Accuracy: within a few units in the last place of a double for arguments a
// game sees (|x| below a million radians for sin and cos). Special values
// (NaN, infinities, signed zeros) follow the C library's rules.
namespace engine::portable {

double sin(double x);
double cos(double x);
double atan2(double y, double x);
double exp(double x);
// Natural logarithm.
double log(double x);
double pow(double x, double y);
// In [-pi/2, pi/2]; NaN outside [-1, 1].
double asin(double x);

inline float sin(float x) {
    return static_cast<float>(sin(static_cast<double>(x)));
}
inline float cos(float x) {
    return static_cast<float>(cos(static_cast<double>(x)));
}
inline float atan2(float y, float x) {
    return static_cast<float>(atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float exp(float x) {
    return static_cast<float>(exp(static_cast<double>(x)));
}
inline float pow(float x, float y) {
    return static_cast<float>(pow(static_cast<double>(x), static_cast<double>(y)));
}

// glm::angleAxis: a rotation of `radians` about the unit vector `axis`.
glm::quat angleAxis(float radians, const glm::vec3& axis);
// glm::eulerAngles: pitch (x), yaw (y) and roll (z) in radians.
glm::vec3 eulerAngles(const glm::quat& q);

}  // namespace engine::portable
