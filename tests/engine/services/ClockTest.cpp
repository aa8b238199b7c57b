/*
 * Drives the static Clock in its two modes, following the system or set to a chosen DateTime, and
 * checks how Tick and Advance act in each. The mode outlasts a test, so the fixture returns the
 * clock to following afterwards. Now() shows whole seconds, while the clock itself keeps the
 * fraction.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/services/Clock.h"

using namespace engine;

namespace {

class ClockTest : public ::testing::Test {
  protected:
    void TearDown() override { Clock::FollowSystem(); }
    // One minute before the end of June, so 60 seconds of frames must carry into the next month.
    const DateTime start = *DateTime::Parse("2024-06-30 23:59:00");
};

TEST_F(ClockTest, SetClockMovesOnlyWithFramesAndAdvance) {
    Clock::Set(start);
    EXPECT_TRUE(Clock::IsSet());
    EXPECT_EQ(Clock::Now(), start);
    for (int i = 0; i < 59; ++i) Clock::Tick(1.0f / 60.0f);
    EXPECT_EQ(Clock::Now(), start);  // 59 frames: not yet a second
    Clock::Tick(1.0f / 60.0f);
    EXPECT_EQ(Clock::Now(), start.AddSeconds(1));
    // 3540 frames make 59 seconds; with the one already counted that is the full minute, and
    // adding up 1/60 must not fall short of it.
    for (int i = 0; i < 60 * 59; ++i) Clock::Tick(1.0 / 60.0);
    EXPECT_EQ(Clock::Now().ToString(), "2024-07-01 00:00:00");

    Clock::Advance(23.5 * 3600);
    EXPECT_EQ(Clock::Now().ToString(), "2024-07-01 23:30:00");
    // A quarter second before 23:30:00 shows as 23:29:59, because the fraction is rounded down.
    // The Tick of 0.25 then restores it.
    Clock::Advance(-0.25);
    EXPECT_EQ(Clock::Now().ToString(), "2024-07-01 23:29:59");
    Clock::Tick(0.25);
    EXPECT_EQ(Clock::Now().ToString(), "2024-07-01 23:30:00");
    // A negative frame is ignored, whereas Advance may go backwards.
    Clock::Tick(-5);
    EXPECT_EQ(Clock::Now().ToString(), "2024-07-01 23:30:00");
}

TEST_F(ClockTest, AdvancingFarStopsAtTheEndsOfTheCalendar) {
    Clock::Set(start);
    for (int i = 0; i < 3; ++i) Clock::Advance(1e15 * 3600);
    EXPECT_EQ(Clock::Now(), DateTime::MaxValue());
    Clock::Advance(-3600);
    EXPECT_EQ(Clock::Now().ToString(), "9999-12-31 22:59:59") << "and comes back from there";
    Clock::Advance(-1e300);
    EXPECT_EQ(Clock::Now(), DateTime::MinValue());
    // NaN must not stick in the clock's state: the huge tick after it still has to reach the
    // maximum.
    Clock::Advance(std::nan(""));
    Clock::Tick(1e300);
    EXPECT_EQ(Clock::Now(), DateTime::MaxValue());
}

TEST_F(ClockTest, SetAgainDropsTheFractionAndFollowSystemReturnsToOsTime) {
    Clock::Set(start);
    Clock::Tick(0.9);
    Clock::Set(start);
    // If the 0.9 had survived Set, the total of 1.1 would show the next second.
    Clock::Tick(0.2);
    EXPECT_EQ(Clock::Now(), start);

    Clock::FollowSystem();
    EXPECT_FALSE(Clock::IsSet());
    const DateTime before = Clock::SystemNow();
    const DateTime now = Clock::Now();
    const DateTime after = Clock::SystemNow();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    Clock::Tick(3600);
    EXPECT_LE(Clock::Now(), Clock::SystemNow());  // a following clock ignores frames
}

TEST_F(ClockTest, AdvancingAFollowingClockPinsItAtTheSystemTime) {
    // The clock is pinned at some moment between these two readings, so the result is bounded by
    // each of them plus 3600 seconds.
    const DateTime before = Clock::SystemNow();
    Clock::Advance(3600);
    const DateTime after = Clock::SystemNow();
    EXPECT_TRUE(Clock::IsSet());
    EXPECT_LE(before.AddSeconds(3600), Clock::Now());
    EXPECT_LE(Clock::Now(), after.AddSeconds(3600));
}

}  // namespace
