#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// Where the text sits inside the widget's rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A UTF-8 label drawn with the game's font.
class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 40;  // reference pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;

    void Reflect(FieldVisitor& visitor) override;
};

}  // namespace engine
