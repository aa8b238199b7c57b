/*
 * Presents the network settings to a visitor one at a time, each under a string equal to its
 * member's name. A member added to the class but not listed here stays unknown to the visitor and
 * keeps its initialiser.
 */
#include "sdk/NetworkSettings.h"

#include "engine/core/Reflect.h"

namespace sdk {

void NetworkSettings::Reflect(engine::FieldVisitor& v) {
    v.Field("rewardedFill", rewardedFill);
    v.Field("interstitialFill", interstitialFill);
    v.Field("bannerFill", bannerFill);
    v.Field("failingPlacements", failingPlacements);
    v.Field("loadLatencySeconds", loadLatencySeconds);
    v.Field("appInitSeconds", appInitSeconds);
    v.Field("showSeconds", showSeconds);
    v.Field("closeButtonSeconds", closeButtonSeconds);
    v.Field("activityDestroyedAfterClose", activityDestroyedAfterClose);
    v.Field("activityDestroyedDelaySeconds", activityDestroyedDelaySeconds);
    v.Field("rewardConfirmed", rewardConfirmed);
    v.Field("bannerRefreshSeconds", bannerRefreshSeconds);
}

}  // namespace sdk
