#pragma once
// An interstitial for one placement: a full-screen ad with no reward.
#include <string>

#include "sdk/FullScreenAd.h"

namespace sdk {

class InterstitialAd : public FullScreenAd {
  public:
    explicit InterstitialAd(std::string placementId)
        : FullScreenAd(AdKind::Interstitial, std::move(placementId)) {}
};

}  // namespace sdk
