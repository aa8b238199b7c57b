#pragma once
// The game's placement identifiers at the ad network, from the data asset
// "Ads/Placements": six rewarded, six interstitial and three banner identifiers, in
// the order of the adapter's slot fields (RVitem1 … RVitem6, InterItem1 … InterItem6,
// bannerItem1 … bannerItem3).
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "sdk/AdKind.h"

namespace engine {
class FieldVisitor;
}

class AdPlacements : public engine::Asset {
  public:
    static constexpr const char* kPath = "Ads/Placements";

    std::vector<std::string> rewarded;
    std::vector<std::string> interstitial;
    std::vector<std::string> banner;

    // Entry `index` of the kind's list; "" when the list is shorter.
    const std::string& IdFor(sdk::AdKind kind, std::size_t index) const;
    const std::vector<std::string>& Of(sdk::AdKind kind) const;

    void Reflect(engine::FieldVisitor& v);
};
