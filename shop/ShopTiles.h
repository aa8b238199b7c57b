#pragma once
// The shop's tiles for the catalogue (SkinWingCatalogue): one instance of
// "Scroll/PlayerSlot" or "Scroll/WingSlot" per record, appended to its carousel's
// content node in catalogue order (child k shows record k) and placed at anchored
// x = UI_Item::kSpacing × k, where the carousel's snap positions expect it; the
// template keeps the rest of its placement.
//
// A null content node gets no tiles (a scene without the shop). A missing template
// logs one error line and leaves that kind without tiles.
#include <vector>

#include "progress/ItemInfo.h"

namespace engine {
class Transform;
}

class ShopTiles {
  public:
    ShopTiles() = delete;

    static constexpr const char* kSkinTemplate = "Scroll/PlayerSlot";
    static constexpr const char* kWingTemplate = "Scroll/WingSlot";

    // Main thread, with a current world.
    static void Build(engine::Transform* skinScroll, const std::vector<ItemInfo>& allSkinInfo,
                      engine::Transform* wingScroll, const std::vector<ItemInfo>& allWingInfo);
};
