#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/FramePacer.h"

namespace {

using engine::FramePacer;

// A pacer on a hand-moved clock that records its sleeps.
struct PacedLoop {
    explicit PacedLoop(bool capped)
        : pacer(
              capped, [this] { return now; }, [this](double s) { sleeps.push_back(s); }) {}
    double now = 100;
    std::vector<double> sleeps;
    FramePacer pacer;
};

TEST(FramePacerTest, DeltaIsRealTimeClampedToAFifteenthOfASecond) {
    PacedLoop loop(false);
    EXPECT_FLOAT_EQ(loop.pacer.BeginFrame(), 1.0f / 60);  // nothing before the first frame
    loop.now += 0.010;
    EXPECT_FLOAT_EQ(loop.pacer.BeginFrame(), 0.010f);
    loop.now += 2.0;  // a stall
    EXPECT_FLOAT_EQ(loop.pacer.BeginFrame(), 1.0f / 15);
    loop.now += 5.0;  // away, paused
    loop.pacer.Restart();
    EXPECT_FLOAT_EQ(loop.pacer.BeginFrame(), 1.0f / 60);
    loop.pacer.EndFrame();
    EXPECT_TRUE(loop.sleeps.empty());
}

TEST(FramePacerTest, CappedLoopSleepsOutTheRestOfASixtiethOnly) {
    PacedLoop loop(true);
    loop.pacer.BeginFrame();
    loop.now += 0.004;
    loop.pacer.EndFrame();
    ASSERT_EQ(loop.sleeps.size(), 1u);
    EXPECT_NEAR(loop.sleeps[0], 1.0 / 60 - 0.004, 1e-9);
    loop.now += loop.sleeps[0];
    loop.pacer.BeginFrame();
    loop.now += 0.030;  // a slow frame: no sleep on top
    loop.pacer.EndFrame();
    EXPECT_EQ(loop.sleeps.size(), 1u);
}

}  // namespace
