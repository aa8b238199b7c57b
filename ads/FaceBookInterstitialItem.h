#pragma once
// An interstitial slot: one interstitial ad of the network at a time, replaced by
// each load, and whether that ad has loaded and not been shown since.
#include <memory>

#include "ads/AdItem.h"
#include "sdk/InterstitialAd.h"

class FaceBookInterstitialItem : public AdItem {
  public:
    std::unique_ptr<sdk::InterstitialAd> interstitialAd;
    bool InterisLoaded = false;

    void Show() override;
    bool IsCanShow() override { return InterisLoaded; }
    void Destroy() override;
};
