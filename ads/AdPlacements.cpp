/*
 * Picks a placement identifier by ad kind and position, with an empty string for a position past
 * the end, and names the three lists to the field visitor.
 */
#include "ads/AdPlacements.h"

#include "engine/core/Reflect.h"

const std::vector<std::string>& AdPlacements::Of(sdk::AdKind kind) const {
    switch (kind) {
        case sdk::AdKind::Rewarded:
            return rewarded;
        case sdk::AdKind::Interstitial:
            return interstitial;
        case sdk::AdKind::Banner:
            break;
    }
    return banner;
}

const std::string& AdPlacements::IdFor(sdk::AdKind kind, std::size_t index) const {
    // Static because IdFor returns a reference, which must stay valid after the call.
    static const std::string kNone;
    const auto& ids = Of(kind);
    return index < ids.size() ? ids[index] : kNone;
}

void AdPlacements::Reflect(engine::FieldVisitor& v) {
    v.Field("rewarded", rewarded);
    v.Field("interstitial", interstitial);
    v.Field("banner", banner);
}
