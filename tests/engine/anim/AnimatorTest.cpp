/*
 * Drives animators through a real world, frame by frame, and reads back the state, clock and pose
 * they reach. Tests build a small controller, spawn an animator with it, request changes through
 * Play, SetBool or speed, and advance fixed frames before checking. Requests wait for the next
 * update, and the update that enters a state leaves its clock at zero, so many frame counts have
 * one extra frame. Time scale and log sinks are global, so tests that change them restore them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/Debug.h"
#include "engine/services/LogCapture.h"

using namespace engine;

namespace {

// Exact in binary, so normalized times compare without rounding slack.
constexpr float kFrame = 0.125f;

// No curves, so these clips move no node; they only give the state clock a length to divide by.
AnimationClip Clip(std::string name, float length) {
    return {std::move(name), length, {}};
}

// A runner: idles, runs in a loop, jumps once and goes back to running by exit time.
std::shared_ptr<AnimatorController> RunnerController() {
    auto c = std::make_shared<AnimatorController>();
    c->defaultState = "Idle";
    c->clips = {Clip("Idle", 2), Clip("run", 0.5f), Clip("Jmp", 1), Clip("Arrived", 0.5f)};
    c->states = {{"Idle", "Idle", 1, true},
                 {"run", "run", 1, true},
                 {"Jmp", "Jmp", 1, false},
                 {"Arrived", "Arrived", 1, false}};
    // The only transition leaves "Jmp". "Idle", "run" and "Arrived" can be left only through Play,
    // so tests can hold them for as long as they need.
    c->transitions = {{"Jmp", "run", true, 1, {}}};
    return c;
}

// A hurdle: knocked over while "Down" holds, stood up again when it is cleared.
std::shared_ptr<AnimatorController> HurdleController() {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Down", false}};
    c->clips = {Clip("Stand", 1), Clip("Fall", 0.5f)};
    c->states = {{"Stand", "Stand", 1, true}, {"Fall", "Fall", 1, false}};
    // Neither transition uses exit time, so the switch follows the parameter without waiting for
    // the clip. No default state is named; "Stand" is where it starts because it is listed first.
    c->transitions = {{"Stand", "Fall", false, 1, {{"Down", true}}},
                      {"Fall", "Stand", false, 1, {{"Down", false}}}};
    return c;
}

class AnimatorTest : public ::testing::Test {
  protected:
    // Setting the controller already puts the animator in its default state, so the first frame
    // after a spawn advances that state's clock. The returned pointer is valid only until its game
    // object is destroyed.
    Animator* Spawn(std::shared_ptr<AnimatorController> controller, std::string name = "runner") {
        auto* animator = world.CreateGameObject(std::move(name))->AddComponent<Animator>();
        animator->SetController(std::move(controller));
        return animator;
    }
    // Eight frames make one second. Animators spawned in earlier loop rounds share this world and
    // advance too.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(kFrame, kFrame);
    }
    static AnimatorStateInfo Info(const Animator* animator) {
        return animator->GetCurrentAnimatorStateInfo(0);
    }

    World world;
};

TEST_F(AnimatorTest, PlayTakesEffectAtTheNextUpdateFromTheStart) {
    for (const char* name : {"Jmp", "Base Layer.Jmp"}) {
        SCOPED_TRACE(name);
        Animator* animator = Spawn(RunnerController());
        Frames(2);
        const AnimatorStateInfo before = Info(animator);
        ASSERT_TRUE(before.IsName("Idle"));
        ASSERT_GT(before.normalizedTime, 0);

        // Play only records the request. Hash and time must read as before until the next update
        // applies it.
        animator->Play(name);
        EXPECT_EQ(Info(animator).fullPathHash, before.fullPathHash);
        EXPECT_EQ(Info(animator).normalizedTime, before.normalizedTime);

        Frames(1);
        EXPECT_EQ(Info(animator).fullPathHash, Animator::StringToHash("Base Layer.Jmp"));
        EXPECT_EQ(Info(animator).normalizedTime, 0);
        EXPECT_EQ(Info(animator).length, 1);
        // One frame of 0.125 s in a 1 s clip gives 0.125, which confirms that the entering frame
        // counted as zero.
        Frames(1);
        EXPECT_EQ(Info(animator).normalizedTime, kFrame / 1);
    }
}

TEST_F(AnimatorTest, JumpReturnsToRunAtItsExitTime) {
    Animator* animator = Spawn(RunnerController());
    animator->Play("Jmp");
    Frames(1);
    // 1 s clip, exit time 1: seven more frames stay in the jump, the eighth leaves it.
    for (int frame = 1; frame < 8; ++frame) {
        Frames(1);
        ASSERT_TRUE(Info(animator).IsName("Jmp")) << "frame " << frame;
        EXPECT_EQ(Info(animator).normalizedTime, frame * kFrame);
    }
    // The eighth frame brings normalized time to 1.0, and the same update switches to "run" at
    // time 0.
    Frames(1);
    EXPECT_EQ(Info(animator).fullPathHash, Animator::StringToHash("Base Layer.run"));
    EXPECT_EQ(Info(animator).normalizedTime, 0);
    EXPECT_TRUE(Info(animator).loop);
}

TEST_F(AnimatorTest, ExitTimeTransitionAlsoWaitsForItsConditions) {
    struct Case {
        int goAfterFrames;  // frames played before "Go" is set
        int leavesAfterFrames;
    };
    // A lasts 1 s and may leave from normalized time 0.5 (four frames) while "Go" holds.
    for (const Case c : {Case{0, 4}, Case{6, 7}}) {
        SCOPED_TRACE(c.goAfterFrames);
        auto controller = std::make_shared<AnimatorController>();
        controller->parameters = {{"Go", false}};
        controller->clips = {Clip("A", 1), Clip("B", 1)};
        controller->states = {{"A", "A", 1, false}, {"B", "B", 1, false}};
        controller->transitions = {{"A", "B", true, 0.5f, {{"Go", true}}}};
        Animator* animator = Spawn(controller);
        int played = 0;
        if (c.goAfterFrames == 0) animator->SetBool("Go", true);
        // The cap of ten frames ends the loop if the transition never fires, so the test fails
        // instead of hanging.
        while (played < 10 && !Info(animator).IsName("B")) {
            Frames(1);
            if (++played == c.goAfterFrames) animator->SetBool("Go", true);
        }
        EXPECT_EQ(played, c.leavesAfterFrames);
    }
}

TEST_F(AnimatorTest, BoolParameterSwitchesAtTheNextUpdateEvenWhenFrozen) {
    // Speed 0 stops the clock but not the transition checks, so a condition without exit time
    // still switches a frozen animator.
    for (const float speed : {1.0f, 0.0f}) {
        SCOPED_TRACE(speed);
        Animator* hurdle = Spawn(HurdleController(), "hurdle");
        hurdle->speed = speed;
        Frames(2);
        ASSERT_TRUE(Info(hurdle).IsName("Stand"));

        hurdle->SetBool("Down", true);
        EXPECT_TRUE(hurdle->GetBool("Down"));
        EXPECT_TRUE(Info(hurdle).IsName("Stand"));
        Frames(1);
        EXPECT_TRUE(Info(hurdle).IsName("Fall"));
        EXPECT_EQ(Info(hurdle).normalizedTime, 0);
        // At speed 1 these five frames are 0.625 s, past the end of the 0.5 s clip. Finishing a
        // clip does not leave the state by itself.
        Frames(5);
        EXPECT_TRUE(Info(hurdle).IsName("Fall")) << "parameters stay set until cleared";

        hurdle->SetBool("Down", false);
        Frames(1);
        EXPECT_TRUE(Info(hurdle).IsName("Stand"));
    }
}

TEST_F(AnimatorTest, ClockRunsAtFrameTimeScaledByTimeScaleAndBothSpeeds) {
    struct Case {
        float animatorSpeed, timeScale, stateSpeed;
        // Four frames are 0.5 s, or 0.25 of the clip. The three factors multiply, so state speed 2
        // gives 0.5 and a zero in either of the other two gives 0.
        float normalizedAfterFourFrames;  // the "Idle" clip is 2 s long
    };
    const Case cases[] = {
        {1, 1, 1, 0.25f}, {0.5f, 1, 1, 0.125f}, {1, 1, 2, 0.5f}, {0, 1, 1, 0}, {1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.animatorSpeed << " " << c.timeScale << " " << c.stateSpeed);
        auto controller = RunnerController();
        // State 0 is "Idle". Each round builds its own controller, so this speed does not carry
        // into the next case.
        controller->states[0].speed = c.stateSpeed;
        Animator* animator = Spawn(controller);
        animator->speed = c.animatorSpeed;
        Time::SetTimeScale(c.timeScale);
        Frames(4);
        Time::SetTimeScale(1);
        EXPECT_EQ(Info(animator).normalizedTime, c.normalizedAfterFourFrames);
    }
}

TEST_F(AnimatorTest, FrozenJumpResumesWhereItStopped) {
    for (const bool byTimeScale : {false, true}) {
        SCOPED_TRACE(byTimeScale ? "time scale 0" : "speed 0");
        Animator* animator = Spawn(RunnerController());
        animator->Play("Jmp");
        // One frame enters the jump and three advance it, giving 0.375.
        Frames(4);
        const float stoppedAt = Info(animator).normalizedTime;
        ASSERT_EQ(stoppedAt, 3 * kFrame);

        if (byTimeScale)
            Time::SetTimeScale(0);
        else
            animator->speed = 0;
        // Thirty frames are 3.75 s, far beyond the exit time if any of it were counted.
        Frames(30);
        EXPECT_TRUE(Info(animator).IsName("Jmp"));
        EXPECT_EQ(Info(animator).normalizedTime, stoppedAt);

        Time::SetTimeScale(1);
        animator->speed = 1;
        // The clock continues from 3 frames to 7, or 0.875. One more frame reaches 1.0 and takes
        // the exit transition.
        Frames(4);
        EXPECT_TRUE(Info(animator).IsName("Jmp"));
        EXPECT_EQ(Info(animator).normalizedTime, 7 * kFrame);
        Frames(1);
        EXPECT_TRUE(Info(animator).IsName("run"));
    }
}

TEST_F(AnimatorTest, NormalizedTimeCountsPastOneWithOrWithoutLoop) {
    struct Case {
        const char* state;
        int frames;
        float expected;
    };
    // "run" loops every 0.5 s; "Arrived" is 0.5 s and has no way out.
    for (const Case& c : {Case{"run", 10, 2.5f}, Case{"Arrived", 8, 2.0f}}) {
        SCOPED_TRACE(c.state);
        Animator* animator = Spawn(RunnerController());
        animator->Play(c.state);
        // The extra frame enters the state. Then 10 * 0.125 s / 0.5 s = 2.5 for "run", and 8
        // frames give 2.0 for "Arrived". The whole part counts passes through the clip, even when
        // the pose does not loop.
        Frames(1 + c.frames);
        EXPECT_TRUE(Info(animator).IsName(c.state));
        EXPECT_EQ(Info(animator).normalizedTime, c.expected);
    }
}

TEST_F(AnimatorTest, HashesNameStatesByFullPathAndShortName) {
    auto controller = RunnerController();
    // The layer name forms the prefix of the full path, so it changes the full hash and leaves the
    // short one alone.
    controller->layerName = "Upper";
    Animator* custom = Spawn(controller);
    Animator* base = Spawn(RunnerController());
    for (Animator* animator : {custom, base}) {
        animator->Play("run");
    }
    Frames(1);

    const AnimatorStateInfo run = Info(base);
    EXPECT_EQ(run.fullPathHash, Animator::StringToHash("Base Layer.run"));
    EXPECT_EQ(run.shortNameHash, Animator::StringToHash("run"));
    EXPECT_NE(run.fullPathHash, run.shortNameHash);
    EXPECT_TRUE(run.IsName("run"));
    EXPECT_TRUE(run.IsName("Base Layer.run"));
    EXPECT_FALSE(run.IsName("Base Layer.Jmp"));
    // Names must match exactly; a trailing space makes another name.
    EXPECT_FALSE(run.IsName("Base Layer.run "));

    EXPECT_EQ(Info(custom).fullPathHash, Animator::StringToHash("Upper.run"));
    EXPECT_EQ(Info(custom).shortNameHash, run.shortNameHash);
    EXPECT_EQ(base->GetCurrentAnimatorStateInfo(1).fullPathHash, 0) << "only layer 0 exists";
}

TEST_F(AnimatorTest, UnknownStateOrParameterIsLoggedAndIgnored) {
    auto capture = std::make_shared<LogCapture>();
    // The errors are expected, so they are kept off stderr and read from the capture instead.
    Debug::SetStderrEnabled(false);
    Debug::AddSink(capture);
    Animator* animator = Spawn(HurdleController(), "hurdle");
    animator->Play("Fly");
    animator->SetBool("Up", true);
    Frames(1);
    Debug::RemoveSink(capture);
    Debug::SetStderrEnabled(true);

    EXPECT_TRUE(Info(animator).IsName("Stand"));
    EXPECT_FALSE(animator->GetBool("Up"));
    const auto errors = capture->Texts(LogLevel::Error);
    // The two errors come in call order, Play before SetBool. The GetBool above runs after the
    // sink is removed, so it cannot affect this count.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("\"Fly\""), std::string::npos);
    EXPECT_NE(errors[0].find("hurdle"), std::string::npos);
    EXPECT_NE(errors[1].find("\"Up\""), std::string::npos);
}

TEST_F(AnimatorTest, ListsClipLengthsByName) {
    Animator* animator = Spawn(RunnerController());
    EXPECT_EQ(animator->GetClipLength("run"), 0.5f);
    EXPECT_EQ(animator->GetClipLength("Idle"), 2.0f);
    // An empty result keeps an unknown clip distinct from one with a length.
    EXPECT_EQ(animator->GetClipLength("Missing"), std::nullopt);
    std::vector<std::string> names;
    for (const AnimationClip& clip : animator->runtimeAnimatorController()->clips)
        names.push_back(clip.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Idle", "run", "Jmp", "Arrived"}));
    EXPECT_EQ(Info(Spawn(nullptr)).length, 0) << "no controller, no state";
}

TEST_F(AnimatorTest, OnlyEnabledAnimatorsAdvanceAndEnablingRestarts) {
    Animator* animator = Spawn(HurdleController(), "hurdle");
    animator->SetBool("Down", true);
    // The first frame switches to "Fall" and the next two advance it, so the held time below is
    // 0.5 and not a trivial zero.
    Frames(3);
    ASSERT_TRUE(Info(animator).IsName("Fall"));

    animator->SetEnabled(false);
    const float heldAt = Info(animator).normalizedTime;
    Frames(3);
    EXPECT_EQ(Info(animator).normalizedTime, heldAt);

    // Requested while disabled. Enabling resets state and parameters but keeps this request, and
    // with "Down" back to false nothing else could lead to "Fall".
    animator->Play("Fall");
    animator->SetEnabled(true);
    EXPECT_TRUE(Info(animator).IsName("Stand")) << "back to the default state";
    EXPECT_FALSE(animator->GetBool("Down")) << "back to default parameters";
    // One frame only: with "Down" false, the following update would take the transition back to
    // "Stand".
    Frames(1);
    EXPECT_TRUE(Info(animator).IsName("Fall")) << "the pending Play survives";

    animator->gameObject()->SetActive(false);
    // Read while the object is inactive, so the later + 1 shows that deactivating removed the
    // animator from the system and activating listed it again.
    const size_t enabledCount = world.GetSystem<AnimatorSystem>().size();
    animator->gameObject()->SetActive(true);
    EXPECT_EQ(world.GetSystem<AnimatorSystem>().size(), enabledCount + 1);
}

TEST_F(AnimatorTest, DestroyedAnimatorIsForgotten) {
    Animator* doomed = Spawn(RunnerController());
    // A second animator stays alive, so the system still has one to update after the other is
    // gone.
    Spawn(RunnerController());
    Frames(1);
    ASSERT_EQ(world.GetSystem<AnimatorSystem>().size(), 2u);
    world.Destroy(doomed->gameObject());
    Frames(2);  // would touch freed memory (caught by ASan) if it were still listed
    EXPECT_EQ(world.GetSystem<AnimatorSystem>().size(), 1u);
}

TEST_F(AnimatorTest, PosesNodesFromTheCurrentClip) {
    AnimationClip wave{"wave", 1, {}};
    // One path reaches a grandchild, one curve drives the animator's own transform, and one path
    // matches no node. The unmatched curve must not stop the other two from being applied.
    wave.curves = {
        {"Hips/Knee", "localPosition", {{0, {0, 0, 0}}, {1, {0, 2, 0}}}},
        {"", "localScale", {{0, {1, 1, 1}}, {1, {3, 3, 3}}}},
        {"Missing/Node", "localEulerAngles", {{0, {0, 0, 0}}}},
    };
    struct Case {
        bool loop;
        int frames;     // after the frame that enters the state
        float seconds;  // clip time the pose must show
    };
    // Two frames are 0.25 s. Ten are 1.25 s, which wraps to 0.25 when looping and holds at the
    // clip end, 1.0, otherwise.
    for (const Case& c : {Case{false, 2, 0.25f}, Case{true, 10, 0.25f}, Case{false, 10, 1.0f}}) {
        SCOPED_TRACE(::testing::Message() << c.loop << " " << c.frames);
        auto controller = std::make_shared<AnimatorController>();
        controller->clips = {Clip("still", 1), wave};
        controller->states = {{"still", "still", 1, true}, {"wave", "wave", 1, c.loop}};
        Animator* animator = Spawn(controller);
        // The children are created after the controller is set, so the curves must still find
        // nodes added later.
        GameObject* hips = world.CreateGameObject("Hips", animator->transform());
        GameObject* knee = world.CreateGameObject("Knee", hips->transform());

        animator->Play("wave");
        Frames(1 + c.frames);
        // At 0.25 s the knee is at 2 * 0.25 = 0.5 and the scale is 1 + 2 * 0.25 = 1.5.
        EXPECT_FLOAT_EQ(knee->transform()->localPosition().y, 2 * c.seconds);
        EXPECT_FLOAT_EQ(animator->transform()->localScale().x, 1 + 2 * c.seconds);
    }
}

// Stands in for the resource loader: hands an asset to every asset field.
class AssetSetter : public FieldVisitorBase {
  public:
    explicit AssetSetter(std::shared_ptr<Asset> asset) : asset_(std::move(asset)) {}
    // The field name is ignored, so each asset slot visited receives the same shared asset.
    void AssetRef(std::string_view, AssetSlot& slot) override { slot.Set(asset_); }

  private:
    std::shared_ptr<Asset> asset_;
};

TEST_F(AnimatorTest, ControllerSetThroughReflectionIsBoundAtOnce) {
    auto created = ComponentRegistry::Create("Animator");
    ASSERT_NE(dynamic_cast<Animator*>(created.get()), nullptr);

    // Starts with a different controller, so reflection has to replace a live binding and not just
    // fill an empty one.
    Animator* animator = Spawn(RunnerController());
    AssetSetter setter(HurdleController());
    animator->Reflect(setter);
    // No frame has run since the swap, so "Stand" shows the new controller took effect inside
    // Reflect. "Down" exists only in the new controller, so the switch to "Fall" shows its
    // parameters were bound as well.
    EXPECT_TRUE(Info(animator).IsName("Stand"));
    animator->SetBool("Down", true);
    Frames(1);
    EXPECT_TRUE(Info(animator).IsName("Fall"));
}

}  // namespace
