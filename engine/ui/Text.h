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

// A UTF-8 label drawn with the game's font. Lines break at spaces to fit the
// rectangle's width; with resizeTextForBestFit the text instead shrinks from fontSize,
// down to resizeTextMinSize at the least, until it fits the rectangle without breaking
// lines of its own (for labels whose text the game writes, such as a countdown on a
// button).
class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 40;  // reference pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;  // reference pixels

    void Reflect(FieldVisitor& visitor) override;
};

}  // namespace engine
