/*
 * Show returns the ad's own answer, or false without one.
 */
#include "sdk/BannerView.h"

namespace sdk {

bool BannerView::Show(BannerPosition at) {
    const auto target = ad();
    return target && target->ShowBanner(at);
}

}  // namespace sdk
