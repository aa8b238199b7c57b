// The network's behaviour against the SDK's in-process state: what a relaunch of the
// game clears and what it keeps, and the settings asset the network starts from.
#include <gtest/gtest.h>

#include <memory>

#include "engine/resources/Resources.h"
#include "sdk/BannerView.h"
#include "sdk/RewardedAd.h"
#include "tests/sdk/SdkTestSupport.h"

using sdk::AdKind;
using sdk::SdkState;
using sdk::SimulatedNetwork;

namespace {

using SimulatedNetworkTest = sdk_test::SdkTest;

// The rewarded fill switch is the marker here: it is turned off before the relaunch and must still
// be off after it, while initialisation, the live ad and the shown banner must all be gone.
TEST_F(SimulatedNetworkTest, ARelaunchClearsTheSdkButNotTheNetwork) {
    engine::GameObject* owner = world->CreateGameObject("AdSDK");
    sdk::BannerView view("b", sdk::BannerSize::Height50);
    view.Register(owner);
    view.Load();
    Seconds(0.5);
    ASSERT_TRUE(view.Show(sdk::BannerPosition::Bottom));
    SimulatedNetwork::SetFill(AdKind::Rewarded, false);

    SdkState::Relaunch();
    EXPECT_FALSE(sdk::AdNetwork::IsInitialized());
    EXPECT_EQ(SdkState::LiveAds(), 0u);
    EXPECT_FALSE(SdkState::Banner());
    // The relaunch left the SDK uninitialised, so it is started again before the load is queried.
    // The kNoFill answer then comes from the switch set before the relaunch.
    sdk::AdNetwork::Initialize();
    EXPECT_EQ(SimulatedNetwork::LoadError(AdKind::Rewarded, "p"), SimulatedNetwork::kNoFill);

    // Only the network's own Reset restores the fill, and nullopt then means that the load has no
    // error.
    SimulatedNetwork::Reset();
    EXPECT_EQ(SimulatedNetwork::LoadError(AdKind::Rewarded, "p"), std::nullopt);
}

TEST_F(SimulatedNetworkTest, TheSettingsAssetReadsWithoutFaults) {
    SimulatedNetwork::Reset();
    const auto asset = engine::Resources::Load<sdk::NetworkSettings>(sdk::NetworkSettings::kPath);
    ASSERT_TRUE(asset);
    // The streamed message is evaluated only when the expectation fails, so front() is not reached
    // with an empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    EXPECT_EQ(SimulatedNetwork::Settings().loadLatencySeconds, asset->loadLatencySeconds);
    EXPECT_EQ(SimulatedNetwork::Settings().showSeconds, asset->showSeconds);
}

}  // namespace
