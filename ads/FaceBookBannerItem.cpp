/*
 * Destroying a banner slot disposes its view, if a load made one.
 */
#include "ads/FaceBookBannerItem.h"

void FaceBookBannerItem::Destroy() {
    AdItem::Destroy();
    if (adView) adView->Dispose();
}
