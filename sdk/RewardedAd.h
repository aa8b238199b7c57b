#pragma once
// A rewarded video for one placement. At its close the network reports whether it
// grants the reward (confirmed or refused), just before `closed`.
#include <functional>
#include <string>

#include "sdk/FullScreenAd.h"

namespace sdk {

class RewardedAd : public FullScreenAd {
  public:
    explicit RewardedAd(std::string placementId)
        : FullScreenAd(AdKind::Rewarded, std::move(placementId)) {}

    void SetOnRewardConfirmed(std::function<void()> call);
    void SetOnRewardRefused(std::function<void()> call);
};

}  // namespace sdk
