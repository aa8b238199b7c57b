/*
 * Turns a local shape and its node's transform into a world-space rounded box, and keeps the
 * collider registered with PhysicsWorld while it is enabled.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

RoundedBox Collider::WorldShape() const {
    const Transform* node = transform();
    const Quaternion rotation = glm::normalize(node->rotation());
    const Vector3 signedScale = node->lossyScale();
    const Vector3 scale = glm::abs(signedScale);
    const Shape local = LocalShape();

    RoundedBox shape;
    // The centre takes the signed scale, so a mirrored node mirrors the offset too; the extents
    // below need the absolute scale.
    shape.center = node->position() + rotation * (signedScale * local.center);
    for (int i = 0; i < 3; ++i) {
        Vector3 unit(0);
        unit[i] = 1;
        shape.axes[i] = rotation * unit;
    }
    if (local.capsuleAxis < 0) {
        shape.halfExtents = scale * glm::abs(local.halfSize);
        return shape;
    }
    const int axis = local.capsuleAxis;
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    shape.radius = std::abs(local.radius) * across;
    // The half height is raised to at least the radius so that the extent cannot go negative: at
    // scale 1, radius 0.5 and height 2 give 1 - 0.5 = 0.5, while height 0.6 gives 0, a sphere.
    const float halfLength = std::max(std::abs(local.halfSize[axis]) * scale[axis], shape.radius);
    shape.halfExtents[axis] = halfLength - shape.radius;
    return shape;
}

void Collider::OnEnable() {
    gameObject()->world().GetSystem<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    gameObject()->world().GetSystem<PhysicsWorld>().Unregister(*this);
}

void Collider::Reflect(FieldVisitor& visitor) {
    visitor.Field("isTrigger", isTrigger);
    visitor.Field("center", center);
}

}  // namespace engine
