#pragma once
// Where the canvas's pictures (sprites, glyphs) are kept for drawing: the backend's
// textures, or a test's record. Fonts and sprites fill it without knowing which.
#include <cstdint>
#include <optional>

#include "engine/core/MathTypes.h"

namespace engine {

class PictureAtlas {
  public:
    // Where a picture lies: the backend's name for its page (a GL texture) and its
    // texture coordinates; uvTopLeft is its top left corner.
    struct Region {
        unsigned int texture = 0;
        Vector2 uvTopLeft{0, 0};
        Vector2 uvBottomRight{0, 0};
    };

    virtual ~PictureAtlas() = default;
    // rgba: width × height × 4 bytes, rows top to bottom. Nullopt for an empty picture.
    virtual std::optional<Region> Add(int width, int height, const std::uint8_t* rgba) = 0;
};

}  // namespace engine
