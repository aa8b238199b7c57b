/*
 * Runs tweens inside a World whose frames are stepped by hand, then checks transforms, completions
 * and the number of active tweens. A Tweens call starts a tween on a Transform, World::Frame moves
 * it on, and the returned Tween handle sets its ease, adds a completion or kills it. Tween time
 * comes from the seconds given to Frame and from Time's scale, so the results do not depend on how
 * fast the test runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// The tolerance absorbs float rounding, and the text names the case when the check runs in a loop.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class TweenTest : public ::testing::Test {
  protected:
    // With the default step of 0.1 seconds, a tween of one second takes ten frames.
    void Frames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) world.Frame(seconds, seconds);
    }
    Transform* Node(const std::string& name, const Vector3& position = {0, 0, 0}) {
        Transform* node = world.CreateGameObject(name)->transform();
        node->SetPosition(position);
        return node;
    }
    size_t Active() { return world.GetSystem<TweenSystem>().activeCount(); }

    World world;
};

TEST_F(TweenTest, EasedValuesPartWay) {
    struct Case {
        Ease ease;
        float fraction;  // of the duration elapsed
        float expected;  // eased progress
    };
    // OutQuad is 1 - (1 - t)², so a quarter of the time gives 1 - 0.5625 = 0.4375. InOutQuad is
    // 2t² in its first half, giving 0.125 at the same point.
    const std::vector<Case> cases = {
        {Ease::OutQuad, 0.5f, 0.75f},     {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},
    };
    for (const Case& c : cases) {
        // Each case gets its own world, so no earlier tween or node is left in it.
        World scene;
        Transform* node = scene.CreateGameObject("n")->transform();
        node->SetPosition({2, 1, 0});
        Tween tween = Tweens::Move(*node, {12, 1, -20}, 2.0f);
        // The OutQuad rows never set an ease, so they also check that it is the default.
        if (c.ease != Ease::OutQuad) tween.SetEase(c.ease);
        scene.Frame(2.0f * c.fraction, 0);
        // The start plus the eased share of the way: a progress of 0.75 gives (2 + 7.5, 1, -15).
        const Vector3 expected = Vector3(2, 1, 0) + c.expected * Vector3(10, 0, -20);
        ExpectNear(node->position(), expected,
                   "ease " + std::to_string(static_cast<int>(c.ease)) + " at " +
                       std::to_string(c.fraction));
    }
}

TEST_F(TweenTest, CompletionFiresOnceAfterTheFinalValue) {
    Transform* node = Node("camera", {0, 5, -10});
    std::vector<Vector3> seenAtCompletion;
    // The duration ends between frames 9 and 10, so the tenth frame overshoots it and the tween
    // must stop exactly on the target.
    Tween tween = Tweens::Move(*node, {3, 4, 30}, 0.95f);
    // Storing the position inside the callback shows that the final value was written before the
    // completion ran.
    tween.OnComplete([&] { seenAtCompletion.push_back(node->position()); });
    Frames(9);
    EXPECT_TRUE(seenAtCompletion.empty());
    EXPECT_TRUE(tween.IsActive());
    Frames(5);
    ASSERT_EQ(seenAtCompletion.size(), 1u);
    EXPECT_EQ(seenAtCompletion[0], Vector3(3, 4, 30));  // exactly, no drift left over
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Active(), 0u);
    tween.OnComplete([&] { seenAtCompletion.push_back({}); });  // too late: no effect
    // The handle outlives its tween, so a kill that comes too late must do nothing.
    tween.Kill();
    Frames(3);
    EXPECT_EQ(seenAtCompletion.size(), 1u);
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweens) {
    Transform* node = Node("n");
    int completions = 0;
    Tweens::Move(*node, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(3);
    const Vector3 frozen = node->position();
    // The scale is static and must be 1 again for what follows. The checks before that line use
    // EXPECT, which does not leave the test early and skip it.
    Time::SetTimeScale(0);
    Frames(20);
    EXPECT_EQ(node->position(), frozen);
    EXPECT_EQ(completions, 0);
    Time::SetTimeScale(1);
    // Three frames before the freeze and seven after it make up the full second, so the twenty
    // frozen ones must have counted for nothing.
    Frames(7);
    EXPECT_EQ(node->position(), Vector3(10, 0, 0));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LocalRotationTakesTheShortWay) {
    struct Case {
        Vector3 from;
        Vector3 to;
        Vector3 halfway;  // linear ease
    };
    // Each axis takes its own shorter way: z from 170 to -170 goes 20 degrees across 180. Where
    // both ways are equally long, as for y from 90 to 270, the angle rises through 180.
    const std::vector<Case> cases = {
        {{0, 350, 0}, {0, 10, 0}, {0, 0, 0}},  // +20 through 0, not -340
        {{0, 10, 0}, {0, 350, 0}, {0, 0, 0}},  // -20
        {{0, 0, 300}, {0, 0, 60}, {0, 0, 0}},  // z +120
        {{20, 90, 0}, {-20, 270, 0}, {0, 180, 0}}, {{0, 0, 170}, {0, 0, -170}, {0, 0, 180}},
    };
    for (const Case& c : cases) {
        World scene;
        Transform* node = scene.CreateGameObject("n")->transform();
        node->SetLocalEulerAngles(c.from);
        Tweens::LocalRotate(*node, c.to, 1.0f).SetEase(Ease::Linear);
        scene.Frame(0.5f, 0.5f);
        // Compare rotations, so that equal angles written differently agree.
        const float halfwayGap = glm::degrees(
            glm::angle(glm::inverse(QuaternionFromEuler(c.halfway)) * node->localRotation()));
        // A quaternion and its negative are the same rotation, so two equal rotations can show a
        // gap near 360 instead of 0; the smaller of the two values is the real one.
        EXPECT_NEAR(std::min(halfwayGap, 360 - halfwayGap), 0, 0.01f);
        scene.Frame(0.5f, 0.5f);
        const float endGap = glm::degrees(
            glm::angle(glm::inverse(QuaternionFromEuler(c.to)) * node->localRotation()));
        EXPECT_NEAR(std::min(endGap, 360 - endGap), 0, 0.01f);
    }
}

TEST_F(TweenTest, MoveAxisLeavesTheOtherAxesToOthers) {
    Transform* node = Node("camera", {1, 2, 3});
    // Axis 2 is z, which goes from 3 to 13.
    Tweens::MoveAxis(*node, 2, 13, 1.0f).SetEase(Ease::Linear);
    Frames(5);
    // Writes back the current z and so changes only x and y. A tween that stored the whole start
    // position would pull them back to 1 and 2.
    node->SetPosition({-4, 7, node->position().z});  // someone else moves x and y meanwhile
    Frames(5);
    EXPECT_EQ(node->position(), Vector3(-4, 7, 13));
}

TEST_F(TweenTest, LocalMoveYRelativeStartsWhereTheNodeIsWhenStarted) {
    Transform* parent = Node("panel", {100, 50, 0});
    parent->SetEulerAngles({0, 0, 90});  // local y is not world y
    Transform* indicator = world.CreateGameObject("upRec", parent)->transform();
    indicator->SetLocalPosition({5, 3, 1});
    Tweens::LocalMoveYRelative(*indicator, 10, 0.5f);
    Frames(2);
    // The first tween is still running toward 3 + 10 = 13 when y is set to 0, and the second must
    // take that 0 as its start.
    indicator->SetLocalPosition({5, 0, 1});
    Tweens::LocalMoveYRelative(*indicator, -10, 0.5f);  // overlapping: starts from 0
    // Both tweens write y for a while. The first ends in the fifth frame overall and the second in
    // the seventh, so the last value written is -10.
    Frames(5);
    EXPECT_EQ(indicator->localPosition(), Vector3(5, -10, 1));
}

TEST_F(TweenTest, TweensOfADestroyedNodeAreDroppedSilently) {
    Transform* doomed = Node("coin");
    Transform* other = Node("other");
    int completions = 0;
    Tween tween = Tweens::Move(*doomed, {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Tweens::Move(*other, {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Frames(2);
    world.Destroy(doomed->gameObject());
    // The handle and the count react at once, without waiting for another frame.
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Active(), 1u);
    Frames(10);
    EXPECT_EQ(completions, 1);  // only the other one's
    EXPECT_EQ(other->position(), Vector3(5, 0, 0));
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCompletion) {
    Transform* node = Node("n");
    int completions = 0;
    Tween tween = Tweens::Move(*node, {10, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Frames(3);
    // Killed after 0.3 of 1 second, the node must stay partway, neither jumping to the target nor
    // returning to the start.
    tween.Kill();
    const Vector3 stopped = node->position();
    Frames(10);
    EXPECT_EQ(node->position(), stopped);
    EXPECT_GT(stopped.x, 0);
    EXPECT_EQ(completions, 0);
}

// Shots are chained from completions: the next tween starts from where the last one
// landed, and takes its first step in the next frame.
TEST_F(TweenTest, CompletionMayStartTheNextTween) {
    Transform* camera = Node("camera", {0, 0, 0});
    std::vector<std::string> events;
    // The callback runs during a frame and starts two tweens from there, so the system must cope
    // with new tweens being added while it is updating.
    Tweens::MoveAxis(*camera, 2, 10, 0.2f).OnComplete([&] {
        events.push_back("first");
        Tweens::Move(*camera, {0, 5, 10}, 0.2f).OnComplete([&] { events.push_back("second"); });
        Tweens::LocalRotate(*camera, {30, 0, 0}, 0.2f);
    });
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"first"}));
    EXPECT_EQ(camera->position(), Vector3(0, 0, 10));
    // The finished tween is gone, and the two started by its completion are waiting for their
    // first step.
    EXPECT_EQ(Active(), 2u);
    // Two frames cover the full 0.2 seconds of the new tweens, counted from the frame after the
    // one that created them.
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(camera->position(), Vector3(0, 5, 10));
}

}  // namespace
