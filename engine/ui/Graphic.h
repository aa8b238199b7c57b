#pragma once
// Something drawn on a canvas, and what pointer hit testing looks at: only enabled
// graphics of active objects under enabled canvases can be hit. A graphic registers
// with the world's EventSystem while enabled; a subclass that overrides OnEnable or
// OnDisable must call the base.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class Graphic : public Component {
  public:
    Color color;
    // False lets the pointer pass through to what lies below.
    bool raycastTarget = true;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& visitor) override;

  protected:
    Graphic() = default;
};

}  // namespace engine
