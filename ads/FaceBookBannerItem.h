#pragma once
// A banner slot: one banner view of the network at a time, replaced by each load.
// It is never shown through the mediation's checks; the adapter shows it when it
// loads.
#include <memory>

#include "ads/AdItem.h"
#include "sdk/BannerView.h"

class FaceBookBannerItem : public AdItem {
  public:
    std::unique_ptr<sdk::BannerView> adView;

    void Destroy() override;
};
