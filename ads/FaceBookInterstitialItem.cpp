/*
 * Showing an interstitial slot also clears its ready flag; destroying it disposes its ad.
 */
#include "ads/FaceBookInterstitialItem.h"

void FaceBookInterstitialItem::Show() {
    AdItem::Show();
    if (interstitialAd) interstitialAd->Show();
    InterisLoaded = false;
}

void FaceBookInterstitialItem::Destroy() {
    AdItem::Destroy();
    if (interstitialAd) interstitialAd->Dispose();
}
