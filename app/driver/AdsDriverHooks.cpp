// The advertising subsystem's part of the scenario driver and of each launch:
// - `ads fill on|off` and `ads fail rewarded|interstitial|banner` change how the
//   simulated network answers from now on (the driver has checked the words);
// - the `ads` state key: ready slots per kind in the mediation's lists, whether a
//   banner is on screen, and the kind of full-screen ad being watched (null when
//   none); left out while the race scene has no ad adapter;
// - a relaunch starts with fresh mediation and SDK statics. The network's behaviour
//   is the world outside the game and survives a `restart`.
#include <nlohmann/json.hpp>
#include <optional>

#include "ads/AllAdSDKCommonTools.h"
#include "ads/FaceBookAdCommonTools.h"
#include "app/driver/DriverCommands.h"
#include "app/driver/ScriptLine.h"
#include "app/driver/StateReport.h"
#include "sdk/SdkState.h"
#include "sdk/SimulatedNetwork.h"

namespace {

using Json = std::optional<nlohmann::json>;

sdk::AdKind KindNamed(const std::string& word) {
    if (word == "rewarded") return sdk::AdKind::Rewarded;
    if (word == "interstitial") return sdk::AdKind::Interstitial;
    return sdk::AdKind::Banner;
}

const char* NameOf(sdk::AdKind kind) {
    switch (kind) {
        case sdk::AdKind::Rewarded:
            return "rewarded";
        case sdk::AdKind::Interstitial:
            return "interstitial";
        case sdk::AdKind::Banner:
            break;
    }
    return "banner";
}

void AdsCommand(const ScriptLine& line) {
    if (line[1] == "fill")
        sdk::SimulatedNetwork::SetFill(line[2] == "on");
    else
        sdk::SimulatedNetwork::FailKind(KindNamed(line[2]));
}

Json AdsKey() {
    if (!FaceBookAdCommonTools::Inst) return std::nullopt;
    const auto onScreen = sdk::SdkState::FullScreenKind();
    return nlohmann::json{
        {"rewarded_ready", AllAdSDKCommonTools::ReadyCount(AllAdSDKCommonTools::allAdRVItems())},
        {"interstitial_ready",
         AllAdSDKCommonTools::ReadyCount(AllAdSDKCommonTools::allAdInterItems())},
        {"banner_shown", sdk::SdkState::Banner() != nullptr},
        {"on_screen", onScreen ? nlohmann::json(NameOf(*onScreen)) : nlohmann::json(nullptr)}};
}

const DriverCommands::Registration kAdsCommand{"ads", AdsCommand};
const StateReport::Registration kAdsKey{"ads", AdsKey};

}  // namespace
