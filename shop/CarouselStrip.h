#pragma once
// What the skin and the wing carousel share: the strip of tiles inside a scroll view,
// its snap positions, the glide onto the chosen one, the highlight of the centred
// tile and the labels and buy panel that describe it.
//
// Strip positions are the strip's local x. Tile i is centred at -UI_Item::kSpacing × i
// (position 0 centres the first tile), so the tiles must stand kSpacing apart from x 0.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Sprite;
class Text;
class Transform;
}  // namespace engine
class UI_Item;

class CarouselStrip {
  public:
    CarouselStrip() = delete;

    // The glide covers this share of the remaining way per second of game time...
    static constexpr float kGlideRate = 10;
    // ...and stops once closer than this to its target.
    static constexpr float kStopDistance = 1;

    // Appends one snap position per child of the strip: 0, -210, -420, ...
    static void AppendSnapPositions(const engine::Transform& strip, std::vector<float>& positions);
    // The snap position nearest to `currentPos` (the lower index on a tie), and its index
    // in `childIndex`. With no positions: 0, and `childIndex` keeps its value.
    static float Nearest(const std::vector<float>& positions, float currentPos, int& childIndex);
    // One frame of the glide: moves the strip's x by (target - x) × min(1, kGlideRate ×
    // scaled frame time). False once it is within kStopDistance of the target.
    static bool Glide(engine::Transform& strip, float targetPos);
    // Init() of every tile on the strip.
    static void InitTiles(const engine::Transform& strip);
    // Gives `centred` (the previous centred tile, if any) sprites[0] and the strip's child
    // at `childIndex` sprites[1], and makes that child `centred`. Returns its tile, or null
    // (and `centred` null) when the strip has no tile at that index.
    static UI_Item* Highlight(const engine::Transform& strip, int childIndex,
                              engine::Ref<engine::GameObject>& centred,
                              const std::vector<std::shared_ptr<engine::Sprite>>& sprites);
    // The name and price labels show the tile's Name and Price; the buy panel (the UI_Buy
    // on `buyPanel`) describes the tile. Null labels or panel are skipped.
    static void Describe(UI_Item& tile, engine::Text* nameText, engine::Text* priceText,
                         engine::GameObject* buyPanel);
};
