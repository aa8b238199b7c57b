/*
 * Moves its object at once and sums the deltas in moved_, which the physics step sweeps and then
 * zeroes.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CharacterController);

void CharacterController::Move(const Vector3& delta) {
    transform()->SetPosition(transform()->position() + delta);
    moved_ += delta;
}

Collider::Shape CharacterController::LocalShape() const {
    return {center, {0, height * 0.5f, 0}, radius, 1};
}

void CharacterController::OnEnable() {
    // Drops movement made while disabled, so the first step after enabling does not sweep a path
    // covered before it.
    moved_ = Vector3(0);
    Collider::OnEnable();
}

void CharacterController::Reflect(FieldVisitor& visitor) {
    Collider::Reflect(visitor);
    visitor.Field("radius", radius);
    visitor.Field("height", height);
}

}  // namespace engine
