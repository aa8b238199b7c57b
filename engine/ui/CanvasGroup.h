#pragma once
// Fades a widget and everything under it: the colours drawn below this node are
// multiplied by alpha (nested groups multiply). Drawing only: hit testing ignores it,
// so a panel fading in takes taps at once.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
  public:
    float alpha = 1;  // 0..1

    void Reflect(FieldVisitor& visitor) override;
};

}  // namespace engine
