#pragma once
// A drop shadow under the Text on the same object: the text drawn once more in
// effectColor, effectDistance canvas units away (x right, y up), before the text itself,
// so that white text stays readable on a pale background. The shadow's alpha is the
// effect colour's times the text's, so a text faded out takes its shadow with it.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class Shadow : public Component {
  public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};

    void Reflect(FieldVisitor& visitor) override;
};

}  // namespace engine
