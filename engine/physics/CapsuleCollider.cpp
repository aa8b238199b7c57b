/*
 * Describes a capsule to the collider base by radius, axis and a half height stored on that axis
 * alone.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CapsuleCollider);

Collider::Shape CapsuleCollider::LocalShape() const {
    // The clamp keeps the index into halfSize valid: a direction of 5 becomes 2.
    Shape shape{center, {0, 0, 0}, radius, std::clamp(direction, 0, 2)};
    shape.halfSize[shape.capsuleAxis] = height * 0.5f;
    return shape;
}

void CapsuleCollider::Reflect(FieldVisitor& visitor) {
    Collider::Reflect(visitor);
    visitor.Field("radius", radius);
    visitor.Field("height", height);
    visitor.Field("direction", direction);
}

}  // namespace engine
