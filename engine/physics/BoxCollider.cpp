/*
 * Describes a box to the collider base as half of size around center, with capsule axis -1 marking
 * it as no capsule.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider);

Collider::Shape BoxCollider::LocalShape() const {
    return {center, size * 0.5f, 0, -1};
}

void BoxCollider::Reflect(FieldVisitor& visitor) {
    Collider::Reflect(visitor);
    visitor.Field("size", size);
}

}  // namespace engine
