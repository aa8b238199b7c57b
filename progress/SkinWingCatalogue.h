#pragma once
// The catalogue of skins and wings and the shop tiles that show it, built once per
// scene load by the loader's creation step (saved progress must be loaded by then):
// skins 0..12 named "Player{i}" and wings 1..5 named "Wing{i}", each priced 100 × its
// index and marked owned when its unlock list holds the index. Each record also gets
// a tile, an instance of "Scroll/PlayerSlot" or "Scroll/WingSlot", appended to the
// carousel's content node in catalogue order (child k is skin k, or wing k + 1) and
// placed at anchored x = UI_Item::kSpacing × k, where the carousel's snap positions
// expect it; the template keeps the rest of its placement.
//
// A kind whose content node is null gets its records and no tiles (a scene without
// the shop). A missing template logs one error line and leaves that kind without tiles.
#include <vector>

#include "progress/ItemInfo.h"

namespace engine {
class Transform;
}

class SkinWingCatalogue {
  public:
    SkinWingCatalogue() = delete;

    static constexpr int kPriceStep = 100;
    static constexpr const char* kSkinTemplate = "Scroll/PlayerSlot";
    static constexpr const char* kWingTemplate = "Scroll/WingSlot";

    // Appends the records to the lists and the tiles to the content nodes (either may
    // be null). Main thread, with a current world.
    static void Build(engine::Transform* skinScroll, std::vector<ItemInfo>& allSkinInfo,
                      engine::Transform* wingScroll, std::vector<ItemInfo>& allWingInfo);

    // Whether saved progress owns the item: the unlock list of its type (ItemInfo::kSkin
    // or kWing) holds the index. False for any other type.
    static bool IsOwned(int type, int index);
};
