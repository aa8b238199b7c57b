/*
 * Maps a sprite's file to its atlas region, adding the picture on the first request.
 */
#include "engine/render/frame/SpriteCache.h"

#include <array>
#include <cstdint>

#include "engine/resources/Sprite.h"

namespace engine {

SpriteCache::SpriteCache(PictureAtlas& atlas) : atlas_(atlas) {
    std::array<std::uint8_t, 4 * 4 * 4> white;
    white.fill(255);
    if (auto region = atlas_.Add(4, 4, white.data())) {
        // Both corners meet in the patch's centre, which keeps texture filtering away from
        // neighbouring pictures.
        const Vector2 centre = (region->uvTopLeft + region->uvBottomRight) * 0.5f;
        white_ = {region->texture, centre, centre};
    }
}

const PictureAtlas::Region* SpriteCache::Find(const Sprite& sprite) {
    // A new entry starts empty and stays so if Add fails, which later calls return as null.
    auto [entry, added] = regions_.try_emplace(sprite.file());
    if (added) {
        const Sprite::Image& image = sprite.Pixels();
        entry->second = atlas_.Add(image.width, image.height, image.rgba.data());
    }
    return entry->second ? &*entry->second : nullptr;
}

}  // namespace engine
