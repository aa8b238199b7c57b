#pragma once
// The SDK's own state inside the game's process: whether the advertising SDK and the
// app SDK are initialised, the app activations reported, every ad object not yet
// disposed (kept here, as a native SDK keeps its ads, so that their reports still
// arrive after the game has let go of a handle), the full-screen ad on screen and
// the banner on screen. Relaunch() is a fresh process: everything back to nothing.
// Main thread only.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/AdKind.h"

namespace sdk {

class SimulatedAd;

class SdkState {
  public:
    SdkState() = delete;

    static bool AdsInitialised() { return adsInitialised_; }
    static void MarkAdsInitialised() { adsInitialised_ = true; }
    static bool AppInitialised() { return appInitialised_; }
    static void MarkAppInitialised() { appInitialised_ = true; }
    static void CountActivation() { ++appActivations_; }
    static int AppActivations() { return appActivations_; }

    // From an ad's creation until it is disposed.
    static void Keep(std::shared_ptr<SimulatedAd> ad);
    static void Release(const SimulatedAd& ad);
    static std::size_t LiveAds() { return live().size(); }

    // The full-screen ad being watched, from its show until the user closes it.
    static const std::shared_ptr<SimulatedAd>& FullScreen() { return fullScreen(); }
    static void SetFullScreen(std::shared_ptr<SimulatedAd> ad) { fullScreen() = std::move(ad); }
    static std::optional<AdKind> FullScreenKind();

    // The banner on screen, from its show until it is disposed or another is shown.
    static const std::shared_ptr<SimulatedAd>& Banner() { return banner(); }
    static void SetBanner(std::shared_ptr<SimulatedAd> ad, BannerPosition at);
    static BannerPosition BannerAt() { return bannerAt_; }
    static std::string BannerPlacement();

    static void Relaunch();

  private:
    static std::vector<std::shared_ptr<SimulatedAd>>& live();
    static std::shared_ptr<SimulatedAd>& fullScreen();
    static std::shared_ptr<SimulatedAd>& banner();

    static inline bool adsInitialised_ = false;
    static inline bool appInitialised_ = false;
    static inline int appActivations_ = 0;
    static inline BannerPosition bannerAt_ = BannerPosition::Bottom;
};

}  // namespace sdk
