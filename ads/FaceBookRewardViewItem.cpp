#include "ads/FaceBookRewardViewItem.h"

void FaceBookRewardViewItem::Show() {
    AdItem::Show();
    if (rewardedVideoAd) rewardedVideoAd->Show();
    isLoaded = false;
}

void FaceBookRewardViewItem::Destroy() {
    AdItem::Destroy();
    if (rewardedVideoAd) rewardedVideoAd->Dispose();
}
