/*
 * Checks what a hurdle does to a runner that touches it: it falls, plays its knock effect, and
 * stops and slows the runner for a time. The runner's PlayerInfo supplies the loss of speed and
 * the length of the stop, and the tests keep hold of that profile to work out their expected
 * values. Single cases push a runner into the hurdle, while one test lets two runners race and
 * uses the unhindered one as the yardstick. StartScene has to come first, since the hurdle finds
 * its animator and effect there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "race/Hurdle.h"
#include "tests/race/TrackScene.h"

namespace {

class HurdleTest : public TrackTest {};

// Small round values: a runner at speed 5 drops to 3.5 and stands for 0.3 seconds.
std::shared_ptr<PlayerInfo> KnockProfile() {
    auto profile = std::make_shared<PlayerInfo>();
    profile->CollisionDeceleration = 1.5f;
    profile->CollisionTime = 0.3f;
    return profile;
}

bool IsDown(const Hurdle& hurdle) {
    return hurdle.animator->GetBool("Down");
}

TEST_F(HurdleTest, SceneStartFindsItsAnimatorAndKnockEffect) {
    TrackScene scene(1);
    Hurdle* hurdle = scene.AddHurdle(3);
    scene.StartScene();
    EXPECT_EQ(hurdle->animator.get(), hurdle->gameObject()->GetComponent<engine::Animator>());
    ASSERT_NE(hurdle->Effect_LanGan.get(), nullptr);
    EXPECT_EQ(hurdle->Effect_LanGan->name(), "Effect_LanGan");
}

TEST_F(HurdleTest, OnlyARunnerOnTheGroundOrInTheVulnerableAirIsStopped) {
    struct Case {
        const char* name;
        PlayerStates state;
        bool isToHit;
        const char* tag;
        bool knocked;
    };
    // A hit needs a tag containing "Player" and either the Run state or a Jump with isToHit set.
    // The flag alone is not enough, as the fly, Stop and Arrived rows show.
    const Case cases[] = {
        {"on the ground", PlayerStates::Run, false, "Player", true},
        {"tag containing Player", PlayerStates::Run, false, "NpcPlayerBody", true},
        {"vulnerable end of a jump", PlayerStates::Jump, true, "Player", true},
        {"safe middle of a jump", PlayerStates::Jump, false, "Player", false},
        {"flying", PlayerStates::fly, true, "Player", false},
        {"already stopped", PlayerStates::Stop, true, "Player", false},
        {"past the finish", PlayerStates::Arrived, true, "Player", false},
        {"tag without Player", PlayerStates::Run, false, "Body", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto profile = KnockProfile();
        TrackScene scene(1, profile);
        Hurdle* hurdle = scene.AddHurdle(1);
        scene.StartScene();
        PlayerController& runner = *scene.runners[0].controller;
        runner.gameObject()->SetTag(c.tag);
        // Forced after scene start and just before the push, so that the hurdle meets exactly this
        // state.
        runner.CurrentState = c.state;
        runner.isToHit = c.isToHit;
        runner.speed = 5.0f;
        // A pending boost, there to show that a hit clears it and a miss leaves it.
        runner.JumpType_AfterJump = JumpType::GreateJump;

        scene.Push(scene.runners[0], 1.0f);
        // Read after the push, so it can lie slightly off the moment of contact; the two-frame
        // tolerances below allow for that.
        const double hitAt = engine::Time::time();
        EXPECT_EQ(IsDown(*hurdle), c.knocked);
        EXPECT_EQ(hurdle->Effect_LanGan->activeSelf(), c.knocked);
        if (!c.knocked) {
            EXPECT_EQ(runner.CurrentState, c.state);
            EXPECT_EQ(runner.speed, 5.0f);
            EXPECT_EQ(runner.playerAnimator->speed, 1.0f);
            EXPECT_EQ(runner.JumpType_AfterJump, JumpType::GreateJump);
            // The remaining checks follow the stop and its recovery, which a miss does not have.
            continue;
        }
        EXPECT_EQ(runner.CurrentState, PlayerStates::Stop);
        // The stop remembers the state it interrupted, so that a runner hit in the air goes back
        // to Jump and not to Run.
        EXPECT_EQ(runner.StopState, c.state);
        EXPECT_FLOAT_EQ(runner.speed, 5.0f - profile->CollisionDeceleration);
        EXPECT_EQ(runner.playerAnimator->speed, 0.0f) << "frozen in its pose";
        EXPECT_EQ(runner.JumpType_AfterJump, JumpType::None) << "a knocked jump earns no boost";

        ASSERT_TRUE(scene.RunUntil([&] { return runner.CurrentState != PlayerStates::Stop; }));
        const double stopped = engine::Time::time() - hitAt;
        EXPECT_GE(stopped, profile->CollisionTime - 2 * kFrame);
        EXPECT_LE(stopped, profile->CollisionTime + 2 * kFrame);
        EXPECT_EQ(runner.CurrentState, c.state) << "back to where the stop found it";
        EXPECT_EQ(runner.playerAnimator->speed, 1.0f);
        // The boost stays lost after recovery; going back to the old state does not restore it.
        EXPECT_EQ(runner.JumpType_AfterJump, JumpType::None);

        ASSERT_TRUE(scene.RunUntil([&] { return !hurdle->Effect_LanGan->activeSelf(); }));
        // The effect is timed from the hit and not from the end of the stop.
        EXPECT_NEAR(engine::Time::time() - hitAt, Hurdle::kKnockEffectSeconds, 2 * kFrame);
        EXPECT_TRUE(IsDown(*hurdle)) << "stays down for the rest of the race";
    }
}

TEST_F(HurdleTest, ARunningRunnerLosesSpeedAndStandsForTheCollisionTime) {
    auto profile = KnockProfile();
    TrackScene scene(2, profile);
    // Only the first lane has a hurdle; the second runner is the same run without it.
    scene.AddHurdle(2, 1.0f, 0.0f);
    scene.StartScene();
    const PlayerController& hit = *scene.runners[0].controller;
    PlayerController& free = *scene.runners[1].controller;
    free.NPCAddVec_Time = 1000.0f;  // no random speed-up in the comparison
    scene.game->GameStart = true;

    ASSERT_TRUE(scene.RunUntil([&] { return hit.CurrentState == PlayerStates::Stop; }, 5.0f));
    // Both runners sped up alike until the hit, so their difference in speed is the deceleration
    // alone, 1.5.
    EXPECT_NEAR(free.speed - hit.speed, profile->CollisionDeceleration, 1e-4f);
    const double hitAt = engine::Time::time();
    const float stoppedAt = hit.transform()->position().z;
    while (hit.CurrentState == PlayerStates::Stop) {
        // Compared exactly: the runner may not drift at all while stopped.
        ASSERT_EQ(hit.transform()->position().z, stoppedAt) << "stands while stopped";
        // Also ends the loop if the runner never recovers.
        ASSERT_LT(engine::Time::time() - hitAt, profile->CollisionTime + 2 * kFrame);
        scene.Frames();
    }
    EXPECT_EQ(hit.CurrentState, PlayerStates::Run);
    scene.Frames(3);
    EXPECT_GT(hit.transform()->position().z, stoppedAt) << "runs on after the stop";
    EXPECT_EQ(free.CurrentState, PlayerStates::Run);
}

TEST_F(HurdleTest, AKnockedHurdleStillStopsTheNextRunner) {
    TrackScene scene(2, KnockProfile());
    Hurdle* hurdle = scene.AddHurdle(1);
    scene.StartScene();
    scene.Push(scene.runners[0], 1.0f);
    ASSERT_TRUE(IsDown(*hurdle));
    // The first effect has to be over, or the check at the end could not tell a new one from the
    // old.
    ASSERT_TRUE(scene.RunUntil([&] { return !hurdle->Effect_LanGan->activeSelf(); }));

    const PlayerController& next = *scene.runners[1].controller;
    scene.Push(scene.runners[1], 1.0f);
    EXPECT_EQ(next.CurrentState, PlayerStates::Stop);
    EXPECT_TRUE(hurdle->Effect_LanGan->activeSelf()) << "the knock effect plays again";
}

TEST_F(HurdleTest, AHurdleWithoutAKnockEffectStillStops) {
    TrackScene scene(1, KnockProfile());
    // Assembled by hand, since AddHurdle would bring the knock effect along.
    engine::GameObject* bare = scene.AddVolume("Hurdle", 1);
    // Still needed, because the "Down" flag lives in the animator.
    bare->AddComponent<engine::Animator>()->SetController(HurdleAnimation());
    Hurdle* hurdle = bare->AddComponent<Hurdle>();
    scene.StartScene();
    EXPECT_EQ(hurdle->Effect_LanGan.get(), nullptr);
    scene.Push(scene.runners[0], 1.0f);
    EXPECT_EQ(scene.runners[0].controller->CurrentState, PlayerStates::Stop);
    EXPECT_TRUE(IsDown(*hurdle));
    // The effect's coroutine must run to its end even with no effect object to show.
    EXPECT_TRUE(scene.RunUntil([&] { return !scene.Running(*hurdle, "PlayEffect_LanGan"); }));
}

}  // namespace
