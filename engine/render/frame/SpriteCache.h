#pragma once
// Where each sprite's picture lies in the atlas. A sprite is decoded and uploaded the
// first time it is drawn; one that cannot be decoded is remembered as missing, so it is
// reported once (by the sprite) and never tried again.
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/frame/PictureAtlas.h"

namespace engine {

class Sprite;

class SpriteCache {
  public:
    explicit SpriteCache(PictureAtlas& atlas);

    // Null when the sprite's picture cannot be had.
    const PictureAtlas::Region* Find(const Sprite& sprite);
    // A white patch sampled at one point: plain rectangles tint it.
    const PictureAtlas::Region& White() const { return white_; }

  private:
    PictureAtlas& atlas_;
    PictureAtlas::Region white_;
    // By file, so that two sprites of one picture share it.
    std::unordered_map<std::string, std::optional<PictureAtlas::Region>> regions_;
};

}  // namespace engine
