#pragma once
// A rewarded-video slot: one rewarded ad of the network at a time, replaced by each
// load, and whether that ad has loaded and not been shown since.
#include <memory>

#include "ads/AdItem.h"
#include "sdk/RewardedAd.h"

class FaceBookRewardViewItem : public AdItem {
  public:
    std::unique_ptr<sdk::RewardedAd> rewardedVideoAd;
    bool isLoaded = false;

    void Show() override;
    bool IsCanShow() override { return isLoaded; }
    void Destroy() override;
};
