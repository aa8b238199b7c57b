/*
 * Checks the time arithmetic beneath animation playback without a world or an animator: sampling a
 * curve at a given time, and turning elapsed seconds into a time inside a clip.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"

using namespace engine;

namespace {

TEST(AnimationClipTest, CurveHoldsOutsideItsKeysAndIsLinearBetween) {
    // The uneven key spacing shows that blending uses each segment's own length. Time 1 is (1 -
    // 0.5) / (1.5 - 0.5) = 0.5 of the way to (10, -4, 2), giving (5, -2, 1).
    const AnimationClip::Curve curve{
        "", "localPosition", {{0.5f, {0, 0, 0}}, {1.5f, {10, -4, 2}}, {2, {10, 0, 0}}}};
    struct Case {
        float time;
        Vector3 expected;
    };
    const Case cases[] = {
        {0, {0, 0, 0}},       {0.5f, {0, 0, 0}}, {1, {5, -2, 1}}, {1.5f, {10, -4, 2}},
        {1.75f, {10, -2, 1}}, {2, {10, 0, 0}},   {9, {10, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        const Vector3 value = curve.Evaluate(c.time);
        EXPECT_FLOAT_EQ(value.x, c.expected.x);
        EXPECT_FLOAT_EQ(value.y, c.expected.y);
        EXPECT_FLOAT_EQ(value.z, c.expected.z);
    }
}

TEST(AnimationClipTest, KeysAtTheSameTimeStepWithoutDividingByZero) {
    // The segment has zero length here, so at the shared time the later key wins.
    const AnimationClip::Curve step{"", "localPosition", {{1, {0, 0, 0}}, {1, {5, 5, 5}}}};
    EXPECT_EQ(step.Evaluate(0.5f), Vector3(0, 0, 0));
    EXPECT_EQ(step.Evaluate(1), Vector3(5, 5, 5));
}

TEST(AnimationClipTest, ClipTimeWrapsWhenLoopingAndHoldsOtherwise) {
    const AnimationClip clip{"run", 0.5f, {}};
    struct Case {
        float elapsed;
        bool loop;
        float expected;
    };
    // Exactly two lengths elapsed, 1.0 over 0.5, wraps to the start, not the end.
    const Case cases[] = {
        {0.25f, false, 0.25f}, {0.75f, false, 0.5f}, {0.25f, true, 0.25f},
        {0.75f, true, 0.25f},  {1.0f, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.elapsed << (c.loop ? " loop" : ""));
        EXPECT_FLOAT_EQ(clip.ClipTime(c.elapsed, c.loop), c.expected);
    }
}

}  // namespace
