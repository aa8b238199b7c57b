/*
 * Holds one process-wide behaviour, made of the settings and a failure flag per ad kind, and
 * answers loads from it. Current() creates it on first use, and the setters edit it in place, so
 * the next LoadError call sees the change. Reset() empties the store, and the following access
 * reads the asset again.
 */
#include "sdk/SimulatedNetwork.h"

#include <algorithm>

#include "engine/resources/Resources.h"
#include "sdk/SdkState.h"

namespace sdk {

namespace {

// The value indexes `failing`, so AdKind's values must stay below that array's length of 3.
std::size_t IndexOf(AdKind kind) {
    return static_cast<std::size_t>(kind);
}

bool& FillOf(NetworkSettings& settings, AdKind kind) {
    switch (kind) {
        case AdKind::Rewarded:
            return settings.rewardedFill;
        case AdKind::Interstitial:
            return settings.interstitialFill;
        case AdKind::Banner:
            break;
    }
    return settings.bannerFill;
}

}  // namespace

std::optional<SimulatedNetwork::Behaviour>& SimulatedNetwork::Stored() {
    static std::optional<Behaviour> behaviour;
    return behaviour;
}

SimulatedNetwork::Behaviour& SimulatedNetwork::Current() {
    auto& stored = Stored();
    if (!stored) {
        stored.emplace();
        // The defaults are already in place from emplace(), so a null asset needs no handling of
        // its own.
        if (const auto asset = engine::Resources::Load<NetworkSettings>(NetworkSettings::kPath))
            stored->settings = *asset;
    }
    return *stored;
}

const NetworkSettings& SimulatedNetwork::Settings() {
    return Current().settings;
}

void SimulatedNetwork::UseSettings(const NetworkSettings& settings) {
    // The empty braces also clear the failure flags set by FailKind.
    Current() = Behaviour{settings, {}};
}

void SimulatedNetwork::SetFill(bool fill) {
    for (AdKind kind : {AdKind::Rewarded, AdKind::Interstitial, AdKind::Banner})
        SetFill(kind, fill);
}

void SimulatedNetwork::SetFill(AdKind kind, bool fill) {
    Behaviour& behaviour = Current();
    FillOf(behaviour.settings, kind) = fill;
    // Lifting the failure lets the fill setting decide: after FailKind, SetFill(kind, false)
    // changes the answer from "Network error" to "No fill".
    behaviour.failing[IndexOf(kind)] = false;
}

void SimulatedNetwork::FailKind(AdKind kind) {
    Current().failing[IndexOf(kind)] = true;
}

// The first matching error wins, so the order of the checks matters: an empty placement before
// initialisation gives "SDK not initialised", and a failing kind without fill gives "Network
// error".
std::optional<std::string> SimulatedNetwork::LoadError(AdKind kind, const std::string& placement) {
    Behaviour& behaviour = Current();
    if (!SdkState::AdsInitialised()) return kNotInitialised;
    if (placement.empty()) return kInvalidPlacement;
    const auto& failing = behaviour.settings.failingPlacements;
    if (behaviour.failing[IndexOf(kind)] ||
        std::find(failing.begin(), failing.end(), placement) != failing.end())
        return kNetworkError;
    if (!FillOf(behaviour.settings, kind)) return kNoFill;
    return std::nullopt;
}

void SimulatedNetwork::Reset() {
    Stored().reset();
}

}  // namespace sdk
