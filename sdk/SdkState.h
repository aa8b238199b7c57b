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

    static bool AdsInitialised() { return state().adsInitialised; }
    static void MarkAdsInitialised() { state().adsInitialised = true; }
    static bool AppInitialised() { return state().appInitialised; }
    static void MarkAppInitialised() { state().appInitialised = true; }
    static void CountActivation() { ++state().appActivations; }
    static int AppActivations() { return state().appActivations; }

    // From an ad's creation until it is disposed.
    static void Keep(std::shared_ptr<SimulatedAd> ad);
    static void Release(const SimulatedAd& ad);
    static std::size_t LiveAds() { return state().live.size(); }

    // The full-screen ad being watched, from its show until the user closes it.
    static const std::shared_ptr<SimulatedAd>& FullScreen() { return state().fullScreen; }
    static void SetFullScreen(std::shared_ptr<SimulatedAd> ad) {
        state().fullScreen = std::move(ad);
    }
    static std::optional<AdKind> FullScreenKind();

    // The banner on screen, from its show until it is disposed or another is shown.
    static const std::shared_ptr<SimulatedAd>& Banner() { return state().banner; }
    static void SetBanner(std::shared_ptr<SimulatedAd> ad, BannerPosition at);
    static BannerPosition BannerAt() { return state().bannerAt; }
    static std::string BannerPlacement();

    static void Relaunch();

  private:
    // One session's SDK, as a launch of the app starts it.
    struct State {
        bool adsInitialised = false;
        bool appInitialised = false;
        int appActivations = 0;
        BannerPosition bannerAt = BannerPosition::Bottom;
        std::shared_ptr<SimulatedAd> fullScreen;
        std::shared_ptr<SimulatedAd> banner;
        std::vector<std::shared_ptr<SimulatedAd>> live;
        State() = default;
        State(State&&) = default;
        State& operator=(State&&) = default;
        // Ads' callbacks may hold anything, other ads included: let go of them only
        // once the list itself is empty.
        ~State();
    };
    static State& state();
};

}  // namespace sdk
