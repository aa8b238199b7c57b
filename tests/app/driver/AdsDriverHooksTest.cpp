// The advertising subsystem's hooks in app/: the driver's `ads` command, the `ads`
// state key and the reset at each launch.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/AllAdSDKCommonTools.h"
#include "ads/FaceBookAdCommonTools.h"
#include "app/driver/DriverCommands.h"
#include "app/driver/ScriptLine.h"
#include "app/driver/StateReport.h"
#include "tests/ads/AdsTestSupport.h"

using sdk::AdKind;
using sdk::SimulatedNetwork;

namespace {

// Reaches the hooks by their registered names, as the driver does, so a hook that was not
// registered shows up as a failure here.
class AdsDriverHooksTest : public ads_test::AdsTest {
  protected:
    void Run(const std::string& text) {
        const auto* handler = DriverCommands::Find("ads");
        // A fatal assertion leaves this helper only; it keeps the null handler from being called,
        // but the test body goes on.
        ASSERT_NE(handler, nullptr);
        (*handler)(ScriptLine(text));
    }
    // Tells two kinds of absence apart: "no contributor" when nothing is registered under the
    // name, "left out" when the contributor runs but returns no value.
    nlohmann::json State() {
        const auto* key = StateReport::Find("ads");
        if (!key) return "no contributor";
        const auto value = (*key)();
        return value ? *value : nlohmann::json("left out");
    }
};

TEST_F(AdsDriverHooksTest, CommandsChangeHowTheNetworkAnswersFromNowOn) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::optional<std::string>> answers;  // rewarded, interstitial, banner
    };
    // An empty optional stands for a load without an error.
    const std::optional<std::string> kLoads;
    // Failures are set per ad kind and add up over several lines, while "ads fill on" clears both
    // an earlier "fill off" and an earlier "fail".
    const std::vector<Case> cases = {
        {{"ads fill off"}, {"No fill", "No fill", "No fill"}},
        {{"ads fail banner"}, {kLoads, kLoads, "Network error"}},
        {{"ads fail rewarded", "ads fail interstitial"},
         {"Network error", "Network error", kLoads}},
        {{"ads fill off", "ads fill on"}, {kLoads, kLoads, kLoads}},
        {{"ads fail rewarded", "ads fill on"}, {kLoads, kLoads, kLoads}},
    };
    for (const Case& c : cases) {
        // Starts each case from default network settings, so the commands of the case before do
        // not carry over.
        Fresh(sdk::NetworkSettings{});
        for (const std::string& line : c.lines) Run(line);
        const std::vector<std::optional<std::string>> answers = {
            SimulatedNetwork::LoadError(AdKind::Rewarded, "p"),
            SimulatedNetwork::LoadError(AdKind::Interstitial, "p"),
            SimulatedNetwork::LoadError(AdKind::Banner, "p")};
        EXPECT_EQ(answers, c.answers) << c.lines.back();
    }
}

TEST_F(AdsDriverHooksTest, TheStateKeyCountsReadySlotsAndTellsWhatIsOnScreen) {
    EXPECT_EQ(State(), "left out") << "no adapter in the scene";
    sdk::SdkState::Relaunch();
    world->CreateGameObject("AdSDK")->AddComponent<FaceBookAdCommonTools>();
    // The slots are counted after half a second of frames, by which time all six of both kinds
    // have loaded.
    Seconds(0.5);
    EXPECT_EQ(State(), (nlohmann::json{{"rewarded_ready", 6},
                                       {"interstitial_ready", 6},
                                       {"banner_shown", true},
                                       {"on_screen", nullptr}}));
    // Showing one rewarded ad takes its slot out of the ready count, 6 to 5, and leaves the
    // interstitial slots and the banner as they were.
    AllAdSDKCommonTools::ShowRewardedVideo();
    Frames();
    EXPECT_EQ(State(), (nlohmann::json{{"rewarded_ready", 5},
                                       {"interstitial_ready", 6},
                                       {"banner_shown", true},
                                       {"on_screen", "rewarded"}}));
}

TEST_F(AdsDriverHooksTest, ALaunchStartsWithFreshAdStaticsOnTheSameNetwork) {
    sdk::SdkState::Relaunch();
    world->CreateGameObject("AdSDK")->AddComponent<FaceBookAdCommonTools>();
    Seconds(0.5);
    Run("ads fill off");
    // Assigning the new world directly would build it while the old one still lived; reset() ends
    // the old one first.
    world.reset();  // the launch ends with its world and session
    world = std::make_unique<engine::World>();
    EXPECT_TRUE(AllAdSDKCommonTools::allAdRVItems().empty());
    EXPECT_TRUE(AllAdSDKCommonTools::allAdBannerItems().empty());
    EXPECT_EQ(AllAdSDKCommonTools::RewardedIndex(), -1);
    EXPECT_FALSE(sdk::AdNetwork::IsInitialized());
    EXPECT_EQ(sdk::SdkState::LiveAds(), 0u);
    EXPECT_FALSE(sdk::SdkState::Banner());
    // The statics start over but the network's settings do not: "fill off" from the previous
    // launch still decides the answer.
    sdk::AdNetwork::Initialize();
    EXPECT_EQ(SimulatedNetwork::LoadError(AdKind::Rewarded, "p"), SimulatedNetwork::kNoFill);
}

}  // namespace
