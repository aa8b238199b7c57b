#pragma once
// Vectors and rotations of the engine. Left-handed, y up, +z forward; Euler angles
// are degrees applied about z, then x, then y (rotation = Ry * Rx * Rz).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

Quaternion QuaternionFromEuler(const Vector3& degrees);
// Angles in [0, 360), as a decomposition of the rotation in z, x, y order.
Vector3 EulerFromQuaternion(const Quaternion& rotation);
// Shortest signed difference from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);

}  // namespace engine
