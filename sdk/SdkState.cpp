#include "sdk/SdkState.h"

#include "sdk/SimulatedAd.h"

namespace sdk {

std::vector<std::shared_ptr<SimulatedAd>>& SdkState::live() {
    static std::vector<std::shared_ptr<SimulatedAd>> ads;
    return ads;
}

std::shared_ptr<SimulatedAd>& SdkState::fullScreen() {
    static std::shared_ptr<SimulatedAd> ad;
    return ad;
}

std::shared_ptr<SimulatedAd>& SdkState::banner() {
    static std::shared_ptr<SimulatedAd> ad;
    return ad;
}

void SdkState::Keep(std::shared_ptr<SimulatedAd> ad) {
    live().push_back(std::move(ad));
}

void SdkState::Release(const SimulatedAd& ad) {
    if (banner().get() == &ad) banner().reset();
    std::erase_if(live(),
                  [&ad](const std::shared_ptr<SimulatedAd>& kept) { return kept.get() == &ad; });
}

std::optional<AdKind> SdkState::FullScreenKind() {
    if (!fullScreen()) return std::nullopt;
    return fullScreen()->kind();
}

void SdkState::SetBanner(std::shared_ptr<SimulatedAd> ad, BannerPosition at) {
    banner() = std::move(ad);
    bannerAt_ = at;
}

std::string SdkState::BannerPlacement() {
    return banner() ? banner()->placement() : std::string();
}

void SdkState::Relaunch() {
    adsInitialised_ = appInitialised_ = false;
    appActivations_ = 0;
    bannerAt_ = BannerPosition::Bottom;
    fullScreen().reset();
    banner().reset();
    // Ads' callbacks may hold anything, other ads included: let go of them only once
    // the list itself is empty.
    auto released = std::move(live());
    live().clear();
}

}  // namespace sdk
