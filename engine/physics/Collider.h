#pragma once
// Base of every shape that takes part in trigger detection. An enabled collider on an
// active object is known to the world's PhysicsWorld; it leaves when disabled,
// deactivated or destroyed. Fields may be changed at any time: a mover's count from the
// next step, a static collider's as PhysicsWorld.h describes (SyncTransforms).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/RoundedBox.h"

namespace engine {

class Collider : public Component {
  public:
    // Local parameters of the shape, before the object's transform.
    struct Shape {
        Vector3 center{0, 0, 0};
        Vector3 halfSize{0, 0, 0};  // a box's half size; a capsule's half height on its axis
        float radius = 0;
        int capsuleAxis = -1;  // 0/1/2 for a capsule along x/y/z, -1 for a box
        bool operator==(const Shape&) const = default;
    };

    // A trigger reports overlaps; two non-triggers never do (nothing here blocks).
    bool isTrigger = false;
    // In the object's local space.
    Vector3 center{0, 0, 0};

    virtual Shape LocalShape() const = 0;
    // The shape in world space now. Capsules scale their radius by the larger of the two
    // scales across their axis, as engines do.
    RoundedBox WorldShape() const;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& visitor) override;

  private:
    friend class PhysicsWorld;
    uint32_t serial_ = 0;  // registration order in the world, 0 until first registered
};

}  // namespace engine
