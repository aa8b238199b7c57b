#pragma once
#include "engine/core/Component.h"

namespace engine {

// A widget the player can operate. A non-interactable one still takes the pointer's
// hit through its graphic (it blocks what lies below) but does not act on it.
class Selectable : public Component {
  public:
    bool interactable = true;

    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    void Reflect(FieldVisitor& visitor) override;
};

}  // namespace engine
