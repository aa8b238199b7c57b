#pragma once
// Pictures packed into a few large RGBA textures, so that the canvas draws most of a
// frame with one texture bound. Each picture gets a one-pixel border copied from its
// own edges, so linear filtering never bleeds a neighbour in. Pages are added as they
// fill; a picture bigger than a page gets a page of its own size.
//
// Needs a current GL context from construction to destruction.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/gl/Gl.h"

namespace engine {

class TextureAtlas {
  public:
    static constexpr int kPageSize = 1024;

    // Texture coordinates of a picture; uvTopLeft is its top left corner.
    struct Region {
        GLuint texture = 0;
        Vector2 uvTopLeft{0, 0};
        Vector2 uvBottomRight{0, 0};
    };

    TextureAtlas();
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // rgba: width × height × 4 bytes, rows top to bottom. Nullopt for an empty picture.
    std::optional<Region> Add(int width, int height, const std::uint8_t* rgba);

  private:
    struct Page;
    std::optional<Region> PlaceOn(Page& page, int width, int height, const std::uint8_t* rgba);
    Page& AddPage(int width, int height);

    std::vector<std::unique_ptr<Page>> pages_;
};

}  // namespace engine
