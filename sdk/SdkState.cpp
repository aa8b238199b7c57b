/*
 * Reaches the SDK's state through the current engine session, so the static methods hold no data
 * themselves. Ads enter the live list at creation and leave it on disposal, while the full-screen
 * and banner slots share ownership of what is on screen.
 */
#include "sdk/SdkState.h"

#include "engine/core/Session.h"
#include "sdk/SimulatedAd.h"

namespace sdk {

SdkState::State& SdkState::state() {
    return engine::Session::Current().Get<State>();
}

SdkState::State::~State() {
    fullScreen.reset();
    banner.reset();
    auto released = std::move(live);
    live.clear();
}

void SdkState::Keep(std::shared_ptr<SimulatedAd> ad) {
    state().live.push_back(std::move(ad));
}

void SdkState::Release(const SimulatedAd& ad) {
    // The full-screen slot is left alone, so a disposed ad still on screen stays owned until it
    // closes.
    if (state().banner.get() == &ad) state().banner.reset();
    std::erase_if(state().live,
                  [&ad](const std::shared_ptr<SimulatedAd>& kept) { return kept.get() == &ad; });
}

std::optional<AdKind> SdkState::FullScreenKind() {
    if (!state().fullScreen) return std::nullopt;
    return state().fullScreen->kind();
}

void SdkState::SetBanner(std::shared_ptr<SimulatedAd> ad, BannerPosition at) {
    state().banner = std::move(ad);
    state().bannerAt = at;
}

std::string SdkState::BannerPlacement() {
    return state().banner ? state().banner->placement() : std::string();
}

void SdkState::Relaunch() {
    // Moved out first: a dying ad may still report to the state it leaves.
    State ended = std::move(state());
    // Moving out only copies the flags and the activation count, so this assignment is what clears
    // them; `ended` drops its ads afterwards, on return.
    state() = State{};
}

}  // namespace sdk
