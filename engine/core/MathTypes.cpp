/*
 * Converts between Euler degrees and quaternions and measures the signed gap between two angles,
 * with results wrapped through one shared helper.
 */
#include "engine/core/MathTypes.h"

#include <cmath>

namespace engine {
namespace {

Quaternion AxisRotation(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which must become 0.
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}

}  // namespace

Quaternion QuaternionFromEuler(const Vector3& degrees) {
    return AxisRotation(degrees.y, {0, 1, 0}) * AxisRotation(degrees.x, {1, 0, 0}) *
           AxisRotation(degrees.z, {0, 0, 1});
}

Vector3 EulerFromQuaternion(const Quaternion& rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm is column-major: m[col][row].
    const float r12 = m[2][1];
    // Rounding can push the sine just past 1, where asin returns NaN.
    const float sinX = glm::clamp(-r12, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // Near x = ±90 the y and z turns share an axis, so z stays 0 and y carries both.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

float DeltaAngle(float from, float to) {
    float delta = Wrap360(to - from);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

}  // namespace engine
