#pragma once
// Where each sprite's picture lies in the atlas. A sprite is decoded and uploaded the
// first time it is drawn; one that cannot be decoded is remembered as missing, so it is
// reported once (by the sprite) and never tried again.
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/gl/TextureAtlas.h"

namespace engine {

class Sprite;

class SpriteCache {
  public:
    explicit SpriteCache(TextureAtlas& atlas);

    // Null when the sprite's picture cannot be had.
    const TextureAtlas::Region* Find(const Sprite& sprite);
    // A white patch sampled at one point: plain rectangles tint it.
    const TextureAtlas::Region& White() const { return white_; }

  private:
    TextureAtlas& atlas_;
    TextureAtlas::Region white_;
    // By file, so that two sprites of one picture share it.
    std::unordered_map<std::string, std::optional<TextureAtlas::Region>> regions_;
};

}  // namespace engine
