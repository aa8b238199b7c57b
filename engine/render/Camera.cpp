/*
 * Projects world points to screen pixels and finds the current world's main camera. Awake enters
 * each camera in its world's CameraSystem, and main() asks that system to choose, giving null when
 * there is no world or no such system.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/CameraSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera);

namespace {

// Keeps a point in the camera's plane from dividing by zero; its side is kept.
float AwayFromZero(float depth) {
    constexpr float kSmallest = 1e-6f;
    if (std::abs(depth) >= kSmallest) return depth;
    return depth < 0 ? -kSmallest : kSmallest;
}

}  // namespace

Camera* Camera::main() {
    World* world = World::Current();
    CameraSystem* cameras = world ? world->FindSystem<CameraSystem>() : nullptr;
    return cameras ? cameras->Main() : nullptr;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    // The inverse rotation turns the offset from the camera into the camera's own axes, so local.z
    // is the distance ahead.
    const Vector3 local = glm::inverse(transform()->rotation()) * (world - transform()->position());
    const float depth = AwayFromZero(local.z);
    // Half the view's height at distance 1: for 60 degrees it is tan 30, about 0.577, so a point
    // 10 ahead and 5.77 up gets ndcY 1, the top edge.
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float ndcX = local.x / (depth * halfHeight * aspect());
    const float ndcY = local.y / (depth * halfHeight);
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    // Returns the true z, not the depth nudged away from zero, so callers can still test it.
    return {(ndcX + 1) * 0.5f * width, (ndcY + 1) * 0.5f * height, local.z};
}

float Camera::aspect() {
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / Screen::height() : 1.0f;
}

void Camera::Reflect(FieldVisitor& v) {
    v.Field("fieldOfView", fieldOfView);
    v.Field("nearClipPlane", nearClipPlane);
    v.Field("farClipPlane", farClipPlane);
    v.Field("depth", depth);
    v.Field("backgroundColor", backgroundColor);
}

void Camera::Awake() {
    gameObject()->world().GetSystem<CameraSystem>().Add(*this);
}

}  // namespace engine
