#pragma once
// How the simulated ad network behaves, read from the data asset "Ads/SdkSettings"
// (every field optional; the initialisers are the defaults). Times are seconds of
// real (unscaled) frame time, so a paused race still gets its ads.
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {
class FieldVisitor;
}

namespace sdk {

class NetworkSettings : public engine::Asset {
  public:
    static constexpr const char* kPath = "Ads/SdkSettings";

    // Whether the network has an ad to give, by kind; without one a load fails with
    // the error "No fill".
    bool rewardedFill = true;
    bool interstitialFill = true;
    bool bannerFill = true;
    // Placements whose loads always fail with "Network error".
    std::vector<std::string> failingPlacements;
    // From a load to its loaded or failed report.
    float loadLatencySeconds = 0.5f;
    // From the app SDK's initialise to its completion.
    float appInitSeconds = 0.5f;
    // How long a shown full-screen ad stays before the user closes it.
    float showSeconds = 2.0f;
    // From the show until the ad's close button appears; tapping it closes the ad
    // before showSeconds.
    float closeButtonSeconds = 1.5f;
    // Whether, and how long after the close, the ad's full-screen screen reports that
    // it has been destroyed.
    bool activityDestroyedAfterClose = true;
    float activityDestroyedDelaySeconds = 0.1f;
    // At the close of a rewarded video the network confirms the reward, or refuses it.
    bool rewardConfirmed = true;
    // A loaded banner reloads itself this often and reports each result again; 0 never.
    float bannerRefreshSeconds = 0.0f;

    void Reflect(engine::FieldVisitor& v);
};

}  // namespace sdk
