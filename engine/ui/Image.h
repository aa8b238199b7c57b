#pragma once
#include <memory>

#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite drawn over the widget's rectangle, tinted by color. No sprite draws a
// plain rectangle of the colour.
class Image : public Graphic {
  public:
    std::shared_ptr<Sprite> sprite;
    // Share of the picture drawn, 0..1 from the left (a bar's fill).
    float fillAmount = 1;

    void Reflect(FieldVisitor& visitor) override;
};

}  // namespace engine
