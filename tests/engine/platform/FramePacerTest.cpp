#include <gtest/gtest.h>

#include <string>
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

// Each turn's frame answers its case; what the next turn is handed and what was slept.
struct TurnCase {
    const char* name;
    FramePacer::Turn turn;
    bool goesOn;
    double slept;       // after a 4 ms frame on a capped loop
    float nextSeconds;  // handed to the next turn, 20 ms later
};

class FramePacerTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(FramePacerTurnTest, ATurnPacesWhatItsFrameDid) {
    const TurnCase& c = GetParam();
    PacedLoop loop(true);
    ASSERT_TRUE(loop.pacer.RunTurn([](float) { return FramePacer::Turn::Played; }));
    loop.now += 1.0 / 60;
    loop.sleeps.clear();
    const bool goesOn = loop.pacer.RunTurn([&](float seconds) {
        EXPECT_NEAR(seconds, 1.0 / 60, 1e-6);
        loop.now += 0.004;
        return c.turn;
    });
    EXPECT_EQ(goesOn, c.goesOn);
    double slept = 0;
    for (double s : loop.sleeps) slept += s;
    EXPECT_NEAR(slept, c.slept, 1e-9);
    loop.now += slept + 0.020;
    float next = -1;
    loop.pacer.RunTurn([&](float seconds) {
        next = seconds;
        return FramePacer::Turn::Closed;
    });
    EXPECT_NEAR(next, c.nextSeconds, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    FramePacerTest, FramePacerTurnTest,
    ::testing::Values(TurnCase{"Played", FramePacer::Turn::Played, true, 1.0 / 60 - 0.004,
                               static_cast<float>(1.0 / 60 + 0.020)},
                      // Time away is not game time: the next turn starts afresh.
                      TurnCase{"Away", FramePacer::Turn::Away, true, 0, 1.0f / 60},
                      TurnCase{"Closed", FramePacer::Turn::Closed, false, 0, 0.024f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
