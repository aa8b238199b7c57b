/*
 * Draws many values from the static Random generator and checks that seeds repeat, that bounds
 * hold and that results spread evenly. All callers share one stream, so each test seeds it first;
 * otherwise its values would depend on what ran before. With fixed seeds the statistical checks
 * give the same result on each run, but a change to the generator gives them new numbers to pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

#include "engine/services/Random.h"

using namespace engine;

namespace {

// Mixes integer ranges, float ranges and value() in turn, so the comparison covers the three kinds
// of draw taken from one stream.
std::vector<float> Draws(uint32_t seed, int count) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(float(Random::Range(0, 1000)));
        out.push_back(Random::Range(-5.0f, 5.0f));
        out.push_back(Random::value());
    }
    return out;
}

TEST(RandomTest, SameSeedRepeatsTheStreamAndOtherSeedsDiffer) {
    const std::vector<float> first = Draws(42, 200);
    EXPECT_EQ(Draws(42, 200), first);
    EXPECT_NE(Draws(43, 200), first);
    // Zero is worth its own check because some generators get stuck when their state starts at
    // zero.
    EXPECT_NE(Draws(0, 200), first);
}

struct IntRangeCase {
    int a, b;
    int lowest, highest;  // every result must lie here
    bool everyValueSeen;  // small ranges: all of [lowest, highest] appear
};

TEST(RandomTest, IntRangeExcludesTheUpperBound) {
    // The width of the row from INT_MIN to INT_MAX does not fit in an int, so the range has to be
    // computed without overflow. Its values are far too many for 2000 draws to show them all.
    const std::vector<IntRangeCase> cases = {
        {0, 1, 0, 0, true},
        {0, 10, 0, 9, true},
        {-3, 3, -3, 2, true},
        {5, 5, 5, 5, true},  // empty range gives a
        {7, 3, 7, 7, true},  // reversed range gives a
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1, false},
        {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1, true},
    };
    Random::InitState(7);
    for (const IntRangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.a << ", " << c.b << ")");
        std::map<int, int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int r = Random::Range(c.a, c.b);
            ASSERT_GE(r, c.lowest);
            ASSERT_LE(r, c.highest);
            ++seen[r];
        }
        if (c.everyValueSeen) {
            // As the draws are already known to lie within the limits, the number of distinct
            // values settles it: the range -3 to 3 must show 2 + 3 + 1 = 6 of them.
            EXPECT_EQ(seen.size(), std::size_t(c.highest - c.lowest + 1));
        }
    }
}

TEST(RandomTest, IntRangeIsEvenAcrossBuckets) {
    Random::InitState(11);
    constexpr int kBuckets = 6, kDraws = 60000;
    std::vector<int> counts(kBuckets);
    for (int i = 0; i < kDraws; ++i) ++counts[Random::Range(0, kBuckets)];
    // Each bucket expects 10000 draws and may be off by 500, which is 5 percent.
    for (int count : counts) EXPECT_NEAR(count, kDraws / kBuckets, kDraws / kBuckets / 20);
}

struct FloatRangeCase {
    float a, b;
};

TEST(RandomTest, FloatRangeStaysWithinBothEndsInEitherOrder) {
    // A reversed float range such as 3 to 1 still draws between its ends, unlike the integer
    // version, which returns its first argument.
    const std::vector<FloatRangeCase> cases = {
        {0, 1}, {-0.1f, 0.3f}, {3, 1}, {2, 2}, {-1e6f, 1e6f}, {1e-7f, 2e-7f},
    };
    Random::InitState(3);
    for (const FloatRangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.a << ", " << c.b << ")");
        const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        // Each starts at the opposite end, so the first draw replaces both.
        float least = hi, most = lo;
        for (int i = 0; i < 5000; ++i) {
            const float r = Random::Range(c.a, c.b);
            ASSERT_GE(r, lo);
            ASSERT_LE(r, hi);
            least = std::min(least, r);
            most = std::max(most, r);
        }
        // The draws spread over the whole interval, not a corner of it.
        EXPECT_LE(least, lo + (hi - lo) * 0.01f);
        // For 0 to 1 the extremes must reach 0.01 and 0.99, which 5000 even draws will practically
        // always do. For 2 to 2 both limits are simply 2.
        EXPECT_GE(most, hi - (hi - lo) * 0.01f);
    }
}

TEST(RandomTest, ValueIsUniformOnTheUnitInterval) {
    Random::InitState(5);
    constexpr int kDraws = 100000;
    double sum = 0;
    int lowHalf = 0;
    for (int i = 0; i < kDraws; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        // The comparison adds 1 or 0. About 50000 draws should fall in the lower half, give or
        // take 1000.
        lowHalf += v < 0.5f;
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
    EXPECT_NEAR(lowHalf, kDraws / 2, kDraws / 100);
}

}  // namespace
