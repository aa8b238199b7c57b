#pragma once
// A rewarded-video slot: one rewarded ad of the network at a time, replaced by each
// load, and whether that ad has loaded and not been shown since.
#include <functional>
#include <memory>

#include "ads/AdItem.h"
#include "sdk/RewardedAd.h"

class FaceBookRewardViewItem : public AdItem {
  public:
    std::unique_ptr<sdk::RewardedAd> rewardedVideoAd;
    bool isLoaded = false;
    // Set by the adapter: loads the slot again after a show that never displayed.
    std::function<void()> reload;

    void Show() override;
    bool IsCanShow() override { return isLoaded; }
    void Destroy() override;
};
