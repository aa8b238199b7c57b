/*
 * Passes readiness and show requests to the ad, and stores the screen callbacks on it through
 * SetCallback, which ignores a disposed ad.
 */
#include "sdk/FullScreenAd.h"

namespace sdk {

bool FullScreenAd::IsValid() const {
    const auto target = ad();
    return target && target->IsValid();
}

// The locked pointer keeps the ad alive until ShowFullScreen returns.
bool FullScreenAd::Show() {
    const auto target = ad();
    return target && target->ShowFullScreen();
}

void FullScreenAd::SetOnImpressionLogged(std::function<void()> call) {
    SetCallback(&SimulatedAd::Callbacks::impressionLogged, std::move(call));
}

void FullScreenAd::SetOnClicked(std::function<void()> call) {
    SetCallback(&SimulatedAd::Callbacks::clicked, std::move(call));
}

void FullScreenAd::SetOnClosed(std::function<void()> call) {
    SetCallback(&SimulatedAd::Callbacks::closed, std::move(call));
}

// Like the other setters, it replaces the callback set earlier.
void FullScreenAd::SetOnActivityDestroyed(std::function<void()> call) {
    SetCallback(&SimulatedAd::Callbacks::activityDestroyed, std::move(call));
}

}  // namespace sdk
