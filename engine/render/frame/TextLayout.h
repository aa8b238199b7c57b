#pragma once
// Places a text's glyphs inside its widget's rectangle: lines break at spaces where the
// next word would not fit (a word wider than the rectangle keeps a line of its own) and
// at newlines; each line sits left, centred or right, and the block of lines at the
// top, middle or bottom, by the text's alignment. Characters the font lacks are left
// out. Nothing is cut at the rectangle's edges.
#include <string_view>
#include <vector>

#include "engine/render/frame/FontAtlas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

class TextLayout {
  public:
    struct PlacedGlyph {
        Rect rect;  // in the same pixels as the box
        PictureAtlas::Region picture;
    };

    TextLayout() = delete;

    // box and the result in pixels, y up.
    static std::vector<PlacedGlyph> Lay(FontAtlas& font, std::string_view utf8, float pixelsPerEm,
                                        const Rect& box, TextAnchor alignment);
    // The largest size from pixelsPerEm down to minPixelsPerEm at which Lay needs no line
    // breaks but the text's own newlines and its lines fit inside the box; below that
    // the smallest, which Lay then breaks as it must.
    static float BestFit(FontAtlas& font, std::string_view utf8, float pixelsPerEm,
                         float minPixelsPerEm, const Rect& box);
};

}  // namespace engine
