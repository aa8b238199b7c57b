/*
 * Drives PlayerController runners through a small engine world in steps of 0.02 s and checks their
 * speed, movement, input, NPC speed-up draws, race clock, skeleton root and name label. The
 * fixture shares one profile with the runners through the game controller, and publishes that
 * controller and the loader through static Instance pointers. A test builds runners with
 * MakeRunner, calls StartScene so that they copy the profile and enter Run, then sets fields
 * directly and calls Step to see the result. Expected speeds follow the order of a running step:
 * boost up to the ceiling, ramp towards it, move, then lose SlowDown without falling under the
 * start speed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/services/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/RunnerGameController.h"
#include "flow/RunnerLoadController.h"
#include "race/Effect.h"
#include "race/InputController.h"
#include "race/PlayerController.h"
#include "race/PlayerInfo.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kStep = 0.02f;  // the engine's fixed step, which the runner never sets

// A runner as the loader prepares one: mover, effects and controller on the runner
// object; the model "Player" (with its skeleton root "Bip001" and animator) as
// child 0, the effects as child 1, the name anchor as child 2.
struct Runner {
    // These are plain pointers to objects that the world owns, so a Runner may be copied freely
    // but must not be used after its object is destroyed.
    GameObject* object = nullptr;
    PlayerController* pc = nullptr;
    engine::Animator* animator = nullptr;
    engine::Transform* bip = nullptr;
    engine::Transform* namePoint = nullptr;
    Effect* effect = nullptr;
};

// Picks a seed whose next NPC draw (0..99) does or does not grant a speed-up, and
// leaves the stream at that seed.
void SeedNextDraw(bool speedUp) {
    // Tries seeds from 0 upwards until the first draw falls on the wanted side. A grant needs 95
    // or more, which is 5 values out of 100, so a granting seed takes longer to find than a
    // refusing one.
    for (uint32_t seed = 0;; ++seed) {
        engine::Random::InitState(seed);
        if ((engine::Random::Range(0, 100) >= 95) == speedUp) {
            // The test draw above has already used up the first number, so the seed is set again;
            // the runner then draws that same number, provided nothing else draws before it.
            engine::Random::InitState(seed);
            return;
        }
    }
}

// Fixture holding the controllers, the profile and the world. The usual order in a test is to edit
// the profile, make the runners, call StartScene, set runner fields, then Step.
class PlayerControllerTest : public ::testing::Test {
  protected:
    // The Instance pointers and the profile are in place before a runner exists, because start-up
    // reads the profile. The fixed seed makes the NPC draws repeat from run to run.
    void SetUp() override {
        engine::Random::InitState(1);
        game.playerInfo = profile;
        RunnerGameController::Instance = &game;
        RunnerLoadController::Instance = &loader;
        input = world.CreateGameObject("Input")->AddComponent<InputController>();
    }

    // Builds the hierarchy but runs no frame, so nothing has been copied from the profile or
    // looked up yet. Tests can still change the profile or the runner before StartScene.
    Runner MakeRunner(const char* name, PlayerType type) {
        Runner r;
        r.object = world.CreateGameObject(name);
        r.object->AddComponent<engine::CharacterController>();
        r.effect = r.object->AddComponent<Effect>();
        r.pc = r.object->AddComponent<PlayerController>();
        r.pc->PlayerType = type;
        // Model, effects and name anchor are created in this order because their order under the
        // runner decides their child index.
        GameObject* model = world.CreateGameObject("Player", r.object->transform());
        r.animator = model->AddComponent<engine::Animator>();
        r.pc->playerAnimator = r.animator;
        r.bip = world.CreateGameObject("Bip001", model->transform())->transform();
        GameObject* effects = world.CreateGameObject("Effect", r.object->transform());
        r.effect->Effect_manPao = world.CreateGameObject("Effect_manPao", effects->transform());
        r.effect->Effect_kuaiPao = world.CreateGameObject("Effect_kuaiPao", effects->transform());
        r.namePoint = world.CreateGameObject("NamePoint", r.object->transform())->transform();
        // The anchor sits two units above the runner, so a label that followed the runner's own
        // origin would land in the wrong place.
        r.namePoint->SetLocalPosition({0, 2, 0});
        return r;
    }

    // Scene start without a physics step; the race then runs.
    void StartScene() {
        // The first frame does the start-up work, which overwrites speed and CurrentState, so
        // tests set their own values after this call. With the race flag off in that frame the
        // speed still equals speedInit afterwards.
        game.GameStart = false;
        Step();
        game.GameStart = true;
    }
    void Step(int steps = 1) {
        // Both arguments are the same 0.02 s, so each pass advances frame and fixed time together;
        // Step(10) adds 0.2 s to a running race clock.
        for (int i = 0; i < steps; ++i) world.Frame(kStep, kStep);
    }

    // Declared before the world, so that they outlive every runner.
    RunnerGameController game;
    // Its nowGameType decides whether an NPC draw may grant a speed-up.
    RunnerLoadController loader;
    // The same object as game.playerInfo, so an edit made here before StartScene reaches the
    // runners when they start.
    std::shared_ptr<PlayerInfo> profile = std::make_shared<PlayerInfo>();
    engine::World world;
    // Owned by the world; SetUp fills it in.
    InputController* input = nullptr;
};

// The profile values all differ from one another, so a value copied into the wrong field would
// fail the test.
TEST_F(PlayerControllerTest, SceneStartTakesTheProfileAndFindsItsParts) {
    profile->speedInit = 2.5f;
    profile->TopSpeed = 9.0f;
    profile->IncreaseSpeed = 0.01f;
    profile->PerfectJumpSpeed = 6.0f;
    profile->GreatJumpSpeed = 3.0f;
    profile->BadJumpSpeed = 2.0f;
    profile->ArrivedSpeed = 1.25f;
    profile->ArrivedSpeedDecayNum = 0.003f;
    Runner r = MakeRunner("Tom", PlayerType::Npc);
    // Set to something other than Run to show that start-up itself puts the runner into Run.
    r.pc->CurrentState = PlayerStates::Idle;
    StartScene();

    EXPECT_EQ(r.pc->speed, 2.5f);
    EXPECT_EQ(r.pc->TopSpeed, 9.0f);
    EXPECT_EQ(r.pc->increaseSpeedTime, 0.01f);
    EXPECT_EQ(r.pc->PerfectJumpSpeed, 6.0f);
    EXPECT_EQ(r.pc->GreatJumpSpeed, 3.0f);
    EXPECT_EQ(r.pc->BadJumpSpeed, 2.0f);
    EXPECT_EQ(r.pc->ArrivedSpeed, 1.25f);
    EXPECT_EQ(r.pc->ArrivedSpeedDecayNum, 0.003f);
    EXPECT_EQ(r.pc->CurrentState, PlayerStates::Run);
    EXPECT_EQ(r.pc->controller.get(), r.object->GetComponent<engine::CharacterController>());
    EXPECT_EQ(r.pc->EffectScript.get(), r.effect);
    EXPECT_EQ(r.pc->NamePoint.get(), r.namePoint);
    EXPECT_EQ(r.pc->Bip.get(), r.bip);
    // The state hashes are taken from the full name including the layer, so "run" without "Base
    // Layer." would not match.
    EXPECT_EQ(r.pc->runState, engine::Animator::StringToHash("Base Layer.run"));
    EXPECT_EQ(r.pc->JumpPerfectState, engine::Animator::StringToHash("Base Layer.Jump_Perfect"));

    // A runner that has started keeps what it copied.
    profile->TopSpeed = 20.0f;
    // The profile object is shared, so an unchanged 9 after this step shows that the runner works
    // from its own copy of the ceiling.
    Step();
    EXPECT_EQ(r.pc->TopSpeed, 9.0f);
}

TEST_F(PlayerControllerTest, RunningSpeedSettlesJustBelowTheCeilingAndNeverUnderTheStart) {
    Runner r = MakeRunner("Player", PlayerType::Player);
    StartScene();
    int stepsBelowStart = 0;
    // 3000 steps are ample: the distance to the settled speed shrinks by a factor of 0.995 a step,
    // from 3.6 at the start to a few millionths at the end.
    for (int i = 0; i < 3000; ++i) {
        Step();
        // Counts violations instead of asserting inside the loop, so that a failure gives one
        // message and not thousands.
        stepsBelowStart += r.pc->speed < profile->speedInit ? 1 : 0;
    }
    EXPECT_EQ(stepsBelowStart, 0);
    const float settled = profile->TopSpeed - profile->SlowDown / profile->IncreaseSpeed;
    EXPECT_NEAR(r.pc->speed, 6.8f, 1e-3f);
    EXPECT_NEAR(r.pc->speed, settled, 1e-3f);
    EXPECT_TRUE(r.effect->Effect_manPao->activeSelf()) << "6.8 shows the jogging effect";
    EXPECT_FALSE(r.effect->Effect_kuaiPao->activeSelf());
}

// The lower bound holds in every state listed, not only while running, and even for a negative
// speed.
TEST_F(PlayerControllerTest, AStepNeverLeavesSpeedBelowTheStartSpeed) {
    struct Case {
        PlayerStates state;
        float speed;
    };
    // 3.2005 starts above the bound and is pulled back only because the step takes off 0.001,
    // giving 3.1995, which is then raised to 3.2. The other speeds start at or below the bound.
    const Case cases[] = {{PlayerStates::Run, 0.5f},  {PlayerStates::Stop, 1.0f},
                          {PlayerStates::Jump, 0.0f}, {PlayerStates::Arrived, 2.0f},
                          {PlayerStates::Idle, 3.2f}, {PlayerStates::empty, 3.2005f},
                          {PlayerStates::Run, -4.0f}};
    Runner r = MakeRunner("Tom", PlayerType::Npc);
    StartScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << int(c.state) << " speed " << c.speed);
        r.pc->CurrentState = c.state;
        r.pc->speed = c.speed;
        Step();
        EXPECT_EQ(r.pc->speed, profile->speedInit);
    }
}

// The velocity is 10 times the speed squared times the step, and moving multiplies by the step
// once more. Changing the fixed step therefore changes how fast runners go, not just how smoothly.
TEST_F(PlayerControllerTest, OneStepMovesAlongForwardBySpeedSquaredTimesStepSquared) {
    // With numbers: 10 * 49 * 0.0004 = 0.196.
    const float top = 10.0f * 49.0f * kStep * kStep;  // speed 7, just under a fifth of a unit
    struct Case {
        const char* name;
        PlayerStates state;
        float speed;
        float distance;
    };
    // The tolerance of 1e-5 also fixes the order of the step. If SlowDown came off before the
    // move, speed 6.999 would give 0.19594 and not 0.196. Arrived multiplies the speed by
    // ArrivedSpeed after one decay, 1.5 - 0.002, instead of squaring it, which gives about 0.0419.
    const Case cases[] = {
        {"run at the ceiling", PlayerStates::Run, 7.0f, top},
        {"jump", PlayerStates::Jump, 7.0f, top},
        {"jump above the ceiling is capped", PlayerStates::Jump, 9.5f, top},
        {"fly holds the ceiling", PlayerStates::fly, 3.2f, top},
        {"arrived rolls out", PlayerStates::Arrived, 7.0f,
         10.0f * (1.5f - 0.002f) * 7.0f * kStep * kStep},
        {"stop", PlayerStates::Stop, 7.0f, 0.0f},
        {"idle", PlayerStates::Idle, 7.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runner r = MakeRunner("Runner", PlayerType::Npc);
        // A quarter turn and an offset start, so that movement along a fixed world axis or from
        // the origin would not pass.
        r.object->transform()->SetEulerAngles({0, 90, 0});
        r.object->transform()->SetPosition({1, 0, -3});
        StartScene();
        // Set after StartScene, which would otherwise overwrite both values.
        r.pc->CurrentState = c.state;
        r.pc->speed = c.speed;
        const Vector3 before = r.object->transform()->position();
        const Vector3 forward = r.object->transform()->forward();
        Step();
        const Vector3 moved = r.object->transform()->position() - before;
        EXPECT_NEAR(glm::length(moved), c.distance, 1e-5f);
        // Compares the whole vector, since the length alone would accept a move in the wrong
        // direction.
        EXPECT_NEAR(glm::length(moved - forward * c.distance), 0.0f, 1e-5f) << "along forward";
        // Each case puts its runner on the same spot, so the previous one has to go first.
        world.Destroy(r.object);
    }
}

TEST_F(PlayerControllerTest, RunningFromTheStartSpeedMovesAboutAFifthOfTopSpeedDistance) {
    Runner r = MakeRunner("Tom", PlayerType::Npc);
    StartScene();
    const float before = r.object->transform()->position().z;
    Step();
    // Works out to 3.219, so the runner covers about 0.0414 against 0.196 at the ceiling. Without
    // the ramp it would be 0.04096, well outside the tolerance below.
    const float ramped = 3.2f + (7.0f - 3.2f) * 0.005f;  // the ramp comes before the move
    EXPECT_NEAR(r.object->transform()->position().z - before,
                10.0f * ramped * ramped * kStep * kStep, 1e-6f);
}

// In these states the step leaves moveDirection as it was but still moves by it, so a runner keeps
// gliding at its last velocity.
TEST_F(PlayerControllerTest, UnknownStatesKeepTheLastVelocity) {
    for (PlayerStates state : {PlayerStates::PlayerDead, PlayerStates::empty}) {
        Runner r = MakeRunner("Runner", PlayerType::Npc);
        StartScene();
        r.pc->CurrentState = state;
        r.pc->moveDirection = {0, 0, 5};
        const Vector3 before = r.object->transform()->position();
        Step(3);
        // Three steps of 0.02 s at 5 units a second make 0.3 units.
        EXPECT_NEAR(r.object->transform()->position().z - before.z, 3 * 5 * kStep, 1e-5f);
        world.Destroy(r.object);
    }
}

// In these states both presses are cleared from the input and not stored on the runner, so a press
// in the air cannot fire on landing. Idle differs and leaves them pending, as
// IdleRunnerStandsAndTakesNoInput shows.
TEST_F(PlayerControllerTest, PlayerPressesCountOnlyWhileRunning) {
    Runner r = MakeRunner("Player", PlayerType::Player);
    StartScene();
    for (PlayerStates state :
         {PlayerStates::Jump, PlayerStates::Stop, PlayerStates::Arrived, PlayerStates::fly}) {
        SCOPED_TRACE(int(state));
        r.pc->CurrentState = state;
        r.pc->speed = 4.0f;
        input->isJump = input->SpeedUp = true;
        Step();
        EXPECT_FALSE(input->isJump);
        EXPECT_FALSE(input->SpeedUp);
        EXPECT_FALSE(r.pc->IsJump);
        EXPECT_FALSE(r.pc->SpeedUp);

        // Back on the ground the dropped press is not acted on.
        r.pc->CurrentState = PlayerStates::Run;
        // Put back to 4 so that the bound below has a known base.
        r.pc->speed = 4.0f;
        Step();
        EXPECT_FALSE(r.pc->IsJump);
        // A step without a boost ends at 4 + 3 * 0.005 - 0.001 = 4.014, so anything near 4.5 would
        // mean the dropped press was used.
        EXPECT_LT(r.pc->speed, 4.5f);
    }
}

// The two presses are consumed differently: a speed-up is used up within the step, while a jump is
// noted on the runner and stays set in the input.
TEST_F(PlayerControllerTest, PlayerPressesWhileRunningAreTaken) {
    Runner r = MakeRunner("Player", PlayerType::Player);
    StartScene();
    r.pc->speed = 4.0f;
    input->isJump = input->SpeedUp = true;
    Step();
    EXPECT_TRUE(r.pc->IsJump);
    EXPECT_TRUE(input->isJump) << "the jump request waits for the take-off";
    EXPECT_FALSE(input->SpeedUp);
    EXPECT_FALSE(r.pc->SpeedUp);
    const float boosted = 4.0f + profile->AddSpeed_Btn;
    // The boost comes first, so the ramp works on the smaller gap that is left, and SlowDown comes
    // off last.
    EXPECT_FLOAT_EQ(r.pc->speed, boosted + (7.0f - boosted) * 0.005f - profile->SlowDown);

    // The speed-up is capped at the ceiling.
    r.pc->speed = 6.5f;
    input->SpeedUp = true;
    Step();
    // At the ceiling the ramp adds nothing, so only SlowDown shows and the step ends at 6.999.
    EXPECT_FLOAT_EQ(r.pc->speed, 7.0f - profile->SlowDown);
}

// Speed_AfterJump is added again on each running step while ADDSpeed_AfterJump is set, unlike the
// button boost, which is used once.
TEST_F(PlayerControllerTest, PostLandingBoostAddsOnRunningStepsUpToTheCeiling) {
    Runner r = MakeRunner("Tom", PlayerType::Npc);
    StartScene();
    r.pc->ADDSpeed_AfterJump = true;
    r.pc->Speed_AfterJump = 0.1f;
    r.pc->speed = 5.0f;
    Step();
    // With numbers: 5 + 0.1 = 5.1, the ramp adds 1.9 * 0.005 = 0.0095, and SlowDown leaves 5.1085.
    EXPECT_FLOAT_EQ(r.pc->speed, 5.1f + (7.0f - 5.1f) * 0.005f - profile->SlowDown);
    // 6.95 + 0.1 would be 7.05, so this step has to be cut back to 7.
    r.pc->speed = 6.95f;
    Step();
    EXPECT_FLOAT_EQ(r.pc->speed, 7.0f - profile->SlowDown);
    EXPECT_TRUE(r.effect->Effect_kuaiPao->activeSelf()) << "held at 7: fast running";

    // Not while airborne.
    r.pc->CurrentState = PlayerStates::Jump;
    r.pc->speed = 5.0f;
    Step();
    // A jumping step has neither boost nor ramp; only SlowDown acts, leaving 4.999.
    EXPECT_FLOAT_EQ(r.pc->speed, 5.0f - profile->SlowDown);
}

// An NPC draws once per period. A refused draw leaves a pending speed-up alone, while in the
// guided race the end of the period clears it whatever the draw would give.
TEST_F(PlayerControllerTest, NpcSpeedUpDraws) {
    struct Case {
        const char* name;
        GameType race;
        bool drawGrants;
        bool before;
        bool after;
    };
    const Case cases[] = {
        {"granted", GameType::NORMAL_TYPE, true, false, true},
        {"not granted", GameType::NORMAL_TYPE, false, false, false},
        {"an earlier grant stays until used", GameType::NORMAL_TYPE, false, true, true},
        {"never in the guided race", GameType::GUIDE_TYPE, true, false, false},
        {"the guided race clears a pending one", GameType::GUIDE_TYPE, false, true, false},
    };
    Runner r = MakeRunner("Tom", PlayerType::Npc);
    StartScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loader.nowGameType = c.race;
        // In the air, so that nothing consumes the request.
        r.pc->CurrentState = PlayerStates::Jump;
        r.pc->SpeedUp = c.before;
        r.pc->NPCCoutDwon_Time = 1.0f;
        Step();
        // Holds for the guided race too: a pending request is cleared when the period ends, not on
        // the steps before.
        EXPECT_EQ(r.pc->SpeedUp, c.before) << "no draw before the period is up";
        // One step short of the period, so the next step completes it and makes the draw.
        r.pc->NPCCoutDwon_Time = r.pc->NPCAddVec_Time - kStep;
        SeedNextDraw(c.drawGrants);
        Step();
        EXPECT_EQ(r.pc->SpeedUp, c.after);
        // The counter restarts after every outcome, granted or not.
        EXPECT_EQ(r.pc->NPCCoutDwon_Time, 0.0f);
    }
}

// A grant has no time limit: it waits through the jump and is spent on the first running step,
// with the same arithmetic as the player's button.
TEST_F(PlayerControllerTest, NpcSpeedUpDrawnInTheAirIsUsedAtTheFirstRunningStep) {
    Runner r = MakeRunner("Tom", PlayerType::Npc);
    StartScene();
    r.pc->CurrentState = PlayerStates::Jump;
    r.pc->speed = 4.0f;
    r.pc->NPCCoutDwon_Time = r.pc->NPCAddVec_Time - kStep;
    SeedNextDraw(true);
    Step();
    ASSERT_TRUE(r.pc->SpeedUp);
    // The counter restarted at the draw, so these 0.1 s are too short for another draw to
    // interfere.
    Step(5);
    EXPECT_TRUE(r.pc->SpeedUp) << "kept while airborne";

    r.pc->CurrentState = PlayerStates::Run;
    // Read here and not assumed to be 4, because each of the six airborne steps has taken off
    // SlowDown.
    const float landed = r.pc->speed;
    Step();
    EXPECT_FALSE(r.pc->SpeedUp);
    const float boosted = landed + profile->AddSpeed_Btn;
    EXPECT_FLOAT_EQ(r.pc->speed, boosted + (7.0f - boosted) * 0.005f - profile->SlowDown);
}

// PlayerType separates the two sources: the player's runner leaves the draw counter untouched, and
// an NPC does not pick up the player's jump press.
TEST_F(PlayerControllerTest, PlayerRunnerNeverDrawsAndNpcsIgnoreTheInput) {
    Runner player = MakeRunner("Player", PlayerType::Player);
    Runner npc = MakeRunner("Tom", PlayerType::Npc);
    StartScene();
    player.pc->NPCCoutDwon_Time = 1.49f;
    input->isJump = true;
    Step();
    EXPECT_EQ(player.pc->NPCCoutDwon_Time, 1.49f);
    EXPECT_FALSE(npc.pc->IsJump);
    EXPECT_TRUE(player.pc->IsJump);
}

// Idle freezes more than movement: presses stay pending in the input and the NPC's draw counter
// stands still. Both runners are checked because each type has its own source of requests.
TEST_F(PlayerControllerTest, IdleRunnerStandsAndTakesNoInput) {
    Runner player = MakeRunner("Player", PlayerType::Player);
    Runner npc = MakeRunner("Tom", PlayerType::Npc);
    StartScene();
    for (Runner* r : {&player, &npc}) r->pc->CurrentState = PlayerStates::Idle;
    npc.pc->NPCCoutDwon_Time = 1.0f;
    input->isJump = input->SpeedUp = true;
    const Vector3 playerAt = player.object->transform()->position();
    const Vector3 npcAt = npc.object->transform()->position();
    for (int i = 0; i < 50; ++i) {
        Step();
        // There is no ramp in Idle, and the loss per step is made good by the lower bound, so the
        // speed stays exactly at the start value.
        ASSERT_EQ(player.pc->speed, profile->speedInit) << "step " << i;
    }
    EXPECT_EQ(player.object->transform()->position(), playerAt);
    EXPECT_EQ(npc.object->transform()->position(), npcAt);
    EXPECT_TRUE(input->isJump);
    EXPECT_TRUE(input->SpeedUp);
    EXPECT_FALSE(player.pc->IsJump);
    EXPECT_EQ(npc.pc->NPCCoutDwon_Time, 1.0f);
}

// The race clock needs both GameStart and isCoutTime; turning either off stops it, and turning off
// isCoutTime keeps the time reached, here 0.2 s.
TEST_F(PlayerControllerTest, NothingMovesOrCountsBeforeTheRace) {
    Runner r = MakeRunner("Player", PlayerType::Player);
    StartScene();
    game.GameStart = false;
    r.pc->isCoutTime = true;
    input->isJump = true;
    const Vector3 at = r.object->transform()->position();
    Step(10);
    EXPECT_EQ(r.pc->RankTime, 0.0f);
    EXPECT_EQ(r.object->transform()->position(), at);
    EXPECT_FALSE(r.pc->IsJump);

    game.GameStart = true;
    Step(10);
    EXPECT_NEAR(r.pc->RankTime, 10 * kStep, 1e-5f);
    r.pc->isCoutTime = false;
    Step(10);
    EXPECT_NEAR(r.pc->RankTime, 10 * kStep, 1e-5f);
}

// The limit is strict and works on both sides: exactly 1 stays and 1.01 goes back to 0. Only x is
// reset; height and depth keep the animated values.
TEST_F(PlayerControllerTest, SkeletonRootSnapsBackOnlyPastOneUnit) {
    struct Case {
        float x;
        float expected;
    };
    const Case cases[] = {{1.0f, 1.0f},   {-1.0f, -1.0f}, {1.01f, 0.0f},
                          {-1.01f, 0.0f}, {0.5f, 0.5f},   {25.0f, 0.0f}};
    Runner r = MakeRunner("Tom", PlayerType::Npc);
    StartScene();
    game.GameStart = false;  // the frame step runs whether or not the race does
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        r.bip->SetLocalPosition({c.x, 0.3f, -0.2f});
        Step();
        EXPECT_EQ(r.bip->localPosition(), Vector3(c.expected, 0.3f, -0.2f));
    }
    r.bip->SetLocalPosition({0.5f, 0.3f, -0.2f});
    // Passing true resets x whatever its size; 0.5 would otherwise be left alone.
    r.pc->RefershBip001(true);
    EXPECT_EQ(r.bip->localPosition(), Vector3(0.0f, 0.3f, -0.2f));
}

// The timer puts back two things together, the state saved in StopState and the animator's speed,
// so both are set to their stopped values first.
TEST_F(PlayerControllerTest, StopTimerReturnsToTheSavedStateOnGameTime) {
    Runner r = MakeRunner("Tom", PlayerType::Npc);
    StartScene();
    r.pc->CurrentState = PlayerStates::Stop;
    r.pc->StopState = PlayerStates::Jump;
    r.animator->speed = 0.0f;
    r.pc->TimeOutFunction();

    // Paused (the guided race's pause): the wait stands still.
    engine::Time::SetTimeScale(0.0f);
    // 50 frames would be a full second, five times the wait, if the timer ran on unscaled time.
    Step(50);
    EXPECT_EQ(r.pc->CurrentState, PlayerStates::Stop);
    // The time scale is global, so it has to be back at 1 for the rest of this test and for those
    // that follow.
    engine::Time::SetTimeScale(1.0f);

    Step(5);  // 0.1 s of the 0.2 s stop
    EXPECT_EQ(r.pc->CurrentState, PlayerStates::Stop);
    EXPECT_EQ(r.animator->speed, 0.0f);
    // Brings the total to 0.3 s, clear of the 0.2 s limit, so rounding in the summed steps does
    // not matter.
    Step(10);
    EXPECT_EQ(r.pc->CurrentState, PlayerStates::Jump);
    EXPECT_EQ(r.animator->speed, 1.0f);
}

// The label has to be where the camera projects the name anchor, in screen coordinates, whatever
// its parent's transform.
TEST_F(PlayerControllerTest, NameLabelFollowsItsRunnerOnScreen) {
    engine::World& w = world;
    GameObject* cameraObject = w.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    GameObject* canvas =
        w.CreateGameObjectWith("Canvas", std::make_unique<engine::RectTransform>(), nullptr);
    canvas->AddComponent<engine::Canvas>();
    GameObject* panel = w.CreateGameObjectWith("Panel", std::make_unique<engine::RectTransform>(),
                                               canvas->transform());
    // The offset and the uneven scale make the label's local position differ from its screen
    // position, so writing screen coordinates straight into the local position would fail.
    panel->transform()->SetLocalPosition({120, -40, 0});
    panel->transform()->SetLocalScale({0.5f, 2.0f, 1});
    GameObject* label = w.CreateGameObjectWith(
        "NameLabel", std::make_unique<engine::RectTransform>(), panel->transform());
    auto* text = label->AddComponent<engine::Text>();

    Runner r = MakeRunner("Tom", PlayerType::Npc);
    r.object->transform()->SetPosition({1.5f, -1, 12});
    r.pc->NameLabel = text;
    StartScene();
    game.GameStart = false;  // labels follow before the race too

    const Vector3 labelAt = label->transform()->localPosition();
    Step();
    EXPECT_EQ(label->transform()->localPosition(), labelAt) << "hidden labels stay put";

    r.pc->isShowName = true;
    Step();
    // The race is off, so the runner has not moved since the label was placed and projecting the
    // anchor now gives the same point.
    const Vector3 expected = engine::Camera::main()->WorldToScreenPoint(r.namePoint->position());
    const engine::Vector2 shown = engine::Canvas::ScreenRect(*label->transform()).center();
    EXPECT_NEAR(shown.x, expected.x, 1e-2f);
    EXPECT_NEAR(shown.y, expected.y, 1e-2f);
}

}  // namespace
