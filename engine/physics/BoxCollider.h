#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An oriented box, `size` in local units around `center`.
class BoxCollider : public Collider {
  public:
    Vector3 size{1, 1, 1};

    Shape LocalShape() const override;
    void Reflect(FieldVisitor& visitor) override;
};

}  // namespace engine
