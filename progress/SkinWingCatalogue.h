#pragma once
// The catalogue of skins and wings, built once per scene load by the loader's creation
// step (saved progress must be loaded by then): skins 0..GameData::MaxSkinNum()-1
// named "Player{i}" and wings 1..GameData::MaxWingNum() named "Wing{i}", each priced
// 100 × its index and marked owned when its unlock list holds the index. The shop's
// tiles that show it are ShopTiles' to build.
#include <vector>

#include "progress/ItemInfo.h"

class SkinWingCatalogue {
  public:
    SkinWingCatalogue() = delete;

    static constexpr int kPriceStep = 100;

    // Appends the records to the lists, in catalogue order.
    static void Build(std::vector<ItemInfo>& allSkinInfo, std::vector<ItemInfo>& allWingInfo);

    // Whether saved progress owns the item: the unlock list of its type (ItemInfo::kSkin
    // or kWing) holds the index. False for any other type.
    static bool IsOwned(int type, int index);
};
