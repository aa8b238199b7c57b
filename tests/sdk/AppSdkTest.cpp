// The companion app SDK: initialisation between frames, and activation reports.
#include <gtest/gtest.h>

#include "sdk/AppSdk.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using AppSdkTest = sdk_test::SdkTest;

TEST_F(AppSdkTest, InitialisesBetweenFramesAndCountsActivationsOnlyAfterwards) {
    // Too early: the call logs one error and is not counted, nor is it made up for later, as the
    // count of 2 below shows.
    sdk::AppSdk::ActivateApp();
    EXPECT_EQ(sdk::SdkState::AppActivations(), 0);
    EXPECT_EQ(Errors().size(), 1u);

    int completions = 0;
    // Both calls are made before a frame runs, so the second overlaps the first. Each callback
    // activates once, giving 2, and the direct call at the end makes 3.
    for (int call = 0; call < 2; ++call)
        sdk::AppSdk::Initialize([&] {
            ++completions;
            sdk::AppSdk::ActivateApp();
        });
    EXPECT_FALSE(sdk::AppSdk::IsInitialized());
    EXPECT_EQ(completions, 0);
    Seconds(sdk::SimulatedNetwork::Settings().appInitSeconds);
    EXPECT_TRUE(sdk::AppSdk::IsInitialized());
    EXPECT_EQ(completions, 2) << "each initialisation completes with its own callback";
    EXPECT_EQ(sdk::SdkState::AppActivations(), 2);
    sdk::AppSdk::ActivateApp();
    EXPECT_EQ(sdk::SdkState::AppActivations(), 3);
}

TEST_F(AppSdkTest, InitialisingWithoutAWorldReportsAndNeverCompletes) {
    world.reset();
    bool completed = false;
    sdk::AppSdk::Initialize([&] { completed = true; });
    EXPECT_EQ(Errors().size(), 1u);
    // Seconds needs a world to run frames in. The new one also shows that the refused call left
    // nothing queued to complete later.
    world = std::make_unique<engine::World>();
    Seconds(1);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(sdk::AppSdk::IsInitialized());
}

}  // namespace
