/*
 * Builds both catalogue lists with one shared loop and looks up ownership in GameData's unlock
 * lists. GameData::Init must have run first, because ownership is copied into each record as it is
 * made.
 */
#include "progress/SkinWingCatalogue.h"

#include <algorithm>
#include <string>

#include "progress/GameData.h"

namespace {

// count is a number of items, not a last index: firstIndex 1 with count 3 gives Wing1 to Wing3,
// priced 100, 200 and 300. A count of 0 appends nothing.
void BuildKind(int type, int firstIndex, int count, const char* namePrefix,
               std::vector<ItemInfo>& records) {
    for (int index = firstIndex; index < firstIndex + count; ++index)
        records.emplace_back(namePrefix + std::to_string(index), index, type,
                             SkinWingCatalogue::kPriceStep * index,
                             SkinWingCatalogue::IsOwned(type, index));
}

}  // namespace

void SkinWingCatalogue::Build(std::vector<ItemInfo>& allSkinInfo,
                              std::vector<ItemInfo>& allWingInfo) {
    BuildKind(ItemInfo::kSkin, 0, GameData::MaxSkinNum(), "Player", allSkinInfo);
    BuildKind(ItemInfo::kWing, 1, GameData::MaxWingNum(), "Wing", allWingInfo);
}

// An unknown type leaves the pointer null, which the return line tests before searching.
bool SkinWingCatalogue::IsOwned(int type, int index) {
    const std::vector<int>* owned = type == ItemInfo::kSkin   ? &GameData::UnlockSkins()
                                    : type == ItemInfo::kWing ? &GameData::UnlockWings()
                                                              : nullptr;
    return owned && std::find(owned->begin(), owned->end(), index) != owned->end();
}
