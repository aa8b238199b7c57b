#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An upright capsule mover (`height` end to end along local y, around `center`). Move
// shifts the object at once: nothing blocks it and there is no gravity. Its path, the
// sum of the Move calls since the last physics step, is swept for triggers, so a fast
// mover never skips a thin volume; moving the transform directly is a teleport and
// sweeps nothing. Colliders on the same object or below it ride along as parts of the
// same mover.
class CharacterController : public Collider {
  public:
    float radius = 0.5f;
    float height = 2;

    // World units. May be called at any time, also while disabled.
    void Move(const Vector3& delta);

    Shape LocalShape() const override;
    void OnEnable() override;
    void Reflect(FieldVisitor& visitor) override;

  private:
    friend class PhysicsWorld;
    Vector3 moved_{0, 0, 0};  // Move calls since the last physics step
};

}  // namespace engine
