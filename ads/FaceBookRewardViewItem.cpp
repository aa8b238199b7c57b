#include "ads/FaceBookRewardViewItem.h"

void FaceBookRewardViewItem::Show() {
    AdItem::Show();
    const bool displayed = rewardedVideoAd && rewardedVideoAd->Show();
    isLoaded = false;
    if (displayed || !reload) return;
    // Refused (another full-screen ad holds the screen): no video was spent, so the
    // slot gets a fresh one rather than staying empty until the next rebuild.
    requester.clear();
    const auto reloadNow = reload;  // the reload sets a new one
    reloadNow();
}

void FaceBookRewardViewItem::Destroy() {
    AdItem::Destroy();
    if (rewardedVideoAd) rewardedVideoAd->Dispose();
}
