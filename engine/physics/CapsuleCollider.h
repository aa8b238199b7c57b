#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center`: `height` end to end (at least 2 × radius) along the local
// axis `direction` (0/1/2 = x/y/z).
class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;

    Shape LocalShape() const override;
    void Reflect(FieldVisitor& visitor) override;
};

}  // namespace engine
