// The airborne check of a Jump step: when a jump can knock a hurdle (isToHit) and when
// it lands, read from the animator's current state. The jump clips are 0.8 s (Jmp*)
// and 0.9 s (Jump_Perfect) long, and the check compares normalized time with shares
// of those lengths in seconds, so several cases below sit where a check against plain
// shares of the jump would answer the other way.
#include <gtest/gtest.h>

#include <optional>

#include "tests/race/JumpScene.h"

namespace {

class AirborneWindowTest : public JumpTest {};

TEST_F(AirborneWindowTest, HurdleWindowAndLandingFollowTheClipLengthInSeconds) {
    using Type = JumpRegionType;
    struct Case {
        const char* state;
        std::optional<Type> recorded;  // the runner's JumpRegion, if any
        float n;                       // normalized time when the step reads the animator
        bool toHit;
        bool lands;
    };
    // Jmp (0.8 s): safe from n 0.024 to 0.28, lands from 0.48.
    // Jump_Perfect (0.9 s): safe from n 0.0495 to 0.441, lands from 0.54.
    const Case cases[] = {
        {"Jmp", {}, 0.020f, true, false},
        {"Jmp", {}, 0.026f, false, false},
        {"Jmp", {}, 0.150f, false, false},
        {"Jmp", {}, 0.300f, true, false},
        {"Jmp", {}, 0.460f, true, false},
        {"Jmp", {}, 0.500f, true, true},
        {"Jmp_A", {}, 0.300f, true, false},
        {"Jmp_B", {}, 0.020f, true, false},
        {"Jmp_C", {}, 0.500f, true, true},
        {"Jmp_A", {}, 0.150f, false, false},
        {"Jmp", Type::GreateJumpRegion, 0.020f, false, false},
        {"Jmp_B", Type::PrefectJumpRegion, 0.300f, false, false},
        {"Jmp", Type::None, 0.300f, true, false},
        {"Jmp", Type::GreateJumpRegion, 0.500f, false, true},
        {"Jump_Perfect", {}, 0.045f, true, false},
        {"Jump_Perfect", {}, 0.052f, false, false},
        {"Jump_Perfect", {}, 0.430f, false, false},
        {"Jump_Perfect", {}, 0.450f, true, false},
        {"Jump_Perfect", {}, 0.530f, true, false},
        {"Jump_Perfect", {}, 0.550f, true, true},
        {"Jump_Perfect", Type::PrefectJumpRegion, 0.450f, false, false},
        {"Jump_Perfect", Type::GreateJumpRegion, 0.045f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " at n " << c.n << " recorded "
                                        << (c.recorded ? static_cast<int>(*c.recorded) : -1));
        JumpScene scene;
        scene.StartRace();
        PlayerController& me = scene.pc();
        engine::Animator& animator = *scene.player().animator;
        if (c.recorded) {
            auto* region = scene.world.CreateGameObject("Region")->AddComponent<JumpRegion>();
            region->jumpRegionType = *c.recorded;
            me.JumpRegion = region;
        }
        me.CurrentState = PlayerStates::Jump;
        me.isToHit = !c.toHit;
        animator.Play(c.state);
        animator.Advance(0.0f);
        animator.Advance(c.n * animator.GetCurrentAnimatorStateInfo(0).length);
        ASSERT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, c.n, 1e-6f);

        scene.Step();
        EXPECT_EQ(me.isToHit, c.toHit);
        EXPECT_EQ(me.CurrentState, c.lands ? PlayerStates::Run : PlayerStates::Jump);
        EXPECT_EQ(scene.Running(me, "AcceVelocity_AfterJump"), c.lands);
    }
}

TEST_F(AirborneWindowTest, NothingHappensUntilTheJumpAnimationHasStarted) {
    // Play takes effect at the next animator update: until then the animator is still
    // in "run" (or wherever it was), far past any landing point.
    for (const char* state : {"run", "fly", "Idle"}) {
        SCOPED_TRACE(state);
        JumpScene scene;
        scene.StartRace();
        PlayerController& me = scene.pc();
        engine::Animator& animator = *scene.player().animator;
        animator.Play(state);
        animator.Advance(0.0f);
        animator.Advance(0.9f * animator.GetCurrentAnimatorStateInfo(0).length);
        for (const bool toHit : {true, false}) {
            me.CurrentState = PlayerStates::Jump;
            me.isToHit = toHit;
            scene.Step();
            EXPECT_EQ(me.isToHit, toHit);
            EXPECT_EQ(me.CurrentState, PlayerStates::Jump);
        }
        EXPECT_FALSE(scene.Running(me, "AcceVelocity_AfterJump"));
    }
}

}  // namespace
