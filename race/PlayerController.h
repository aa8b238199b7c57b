#pragma once
// The runner: the player's and the NPCs' alike (`PlayerType` tells them apart).
//
// Every physics step of a running race does, in this fixed order: race time, input
// intake, the behaviour of `CurrentState`, exactly one Move of the character mover,
// and the slow-down. A state that moves sets `moveDirection` = F × (10 × Δt × a) × b
// (F the runner's forward axis) and the mover gets moveDirection × Δt, so one step
// moves 10 × a × b × Δt²: speed and step time both enter squared, and the tuning
// profile is set for that. The mover never gets a vertical component; a jump is the
// animation's alone.
//
// A jump: a running step with IsJump and the animator in "run" takes off, graded by
// the jump region the runner entered while running (none: a Bad jump). The grade is
// fixed at take-off. A Jump step first reads the animator: Play takes effect only at
// the next animator update, so the steps right after a take-off still see "run" and
// do nothing more. Landing comes at normalized time 0.6 × the clip's length in
// seconds; the controller's own transition then returns to "run", and a new take-off
// waits for it. The hurdle windows and the landing compare normalized time with
// fractions of the length in seconds, so they equal those fractions of the jump only
// for a one-second clip: the runner's clips are authored with that in mind.
//
// Physics steps do nothing until the race flow controller's `GameStart`; the frame
// step (name label, skeleton recentering) runs whether or not the race runs.
// Fields are public because the flow, the track and the HUD read and write them
// directly; their order is the runner's data layout as scenes and tools list it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/NameHash.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class CharacterController;
class Collider;
class Sprite;
class Text;
class Transform;
}  // namespace engine
class Effect;
class JumpRegion;
class PlayerInfo;

// Stored as numbers in scene objects: keep the values.
enum class PlayerStates : int32_t {
    Run = 0,         // the only state that ramps speed, takes speed-ups and takes off
    PlayerDead = 1,  // never entered by the game; keeps the last step's velocity
    fly = 2,         // Perfect take-off over the last hurdle: top speed to the finish
    Jump = 3,        // airborne until landing
    Arrived = 4,     // past the finish line, rolling out
    empty = 5,       // never entered by the game; keeps the last step's velocity
    Stop = 6,        // frozen after knocking a hurdle, for the profile's CollisionTime
    Idle = 7,        // standing; only a scene object may configure it
};

enum class PlayerType : int32_t {
    Non = 0,  // unassigned; the loader gives every runner one of the others
    Npc = 1,
    Player = 2,  // exactly one per race
};

enum class JumpType : int32_t {
    None = 0,  // no graded jump pending
    BadJump = 1,
    GreateJump = 2,
    PerfectJump = 3,
};

class PlayerController : public engine::Component {
  public:
    // Found on the same scene object at scene start.
    engine::Ref<engine::CharacterController> controller;
    // The runner model's animator; set on the scene object or by the loader.
    engine::Ref<engine::Animator> playerAnimator;
    // Found on the same scene object at scene start.
    engine::Ref<Effect> EffectScript;
    ::PlayerType PlayerType = ::PlayerType::Non;
    // Assigned and shown or hidden by the HUD.
    engine::Ref<engine::Text> NameLabel;
    bool isShowName = false;
    // Anchor of the name label: child 2 of the runner node (set at scene start).
    engine::Ref<engine::Transform> NamePoint;

    // Creation values; scene start replaces them from the profile before any read.
    float speed = 5.0f;
    float TopSpeed = 10.0f;
    float increaseSpeedTime = 0.0f;  // ramp factor, clamped to 0..1 when used
    // This step's velocity (units per second); kept between steps.
    engine::Vector3 moveDirection{0.0f, 0.0f, 0.0f};

    // Full-path hashes of the animation states, compared against the animator's.
    int runState = engine::NameHash("Base Layer.run");
    int jumpState = engine::NameHash("Base Layer.Jmp");
    int jumpState_A = engine::NameHash("Base Layer.Jmp_A");
    int jumpState_B = engine::NameHash("Base Layer.Jmp_B");
    int jumpState_C = engine::NameHash("Base Layer.Jmp_C");
    int JumpPerfectState = engine::NameHash("Base Layer.Jump_Perfect");

    PlayerStates CurrentState = PlayerStates::Run;
    // Where a hurdle stop returns to (set by the hurdle that stops the runner).
    PlayerStates StopState = PlayerStates::Run;

    // Take-off speed rewards, copied from the profile at scene start.
    float PerfectJumpSpeed = 5.0f;
    float GreatJumpSpeed = 4.0f;
    float BadJumpSpeed = 0.0f;
    // Grade of the last take-off, consumed at landing.
    JumpType JumpType_AfterJump = JumpType::None;
    // The jump region last entered while running, or none.
    engine::Ref<::JumpRegion> JumpRegion;
    // An airborne runner can knock a hurdle.
    bool isToHit = false;
    // A jump is requested; a running step with the animator in "run" takes off.
    bool IsJump = false;
    // Post-landing boost: active flag and speed added per running step.
    bool ADDSpeed_AfterJump = false;
    float Speed_AfterJump = 0.0f;
    // A speed-up is requested.
    bool SpeedUp = false;
    // NPC speed-up draw: period and time accumulated towards it (seconds).
    float NPCAddVec_Time = 1.5f;
    float NPCCoutDwon_Time = 0.0f;
    // Roll-out after the finish: factor and its loss per step.
    float ArrivedSpeed = 0.0f;
    float ArrivedSpeedDecayNum = 0.0f;
    // Ordinary jump animations, one picked at random per Bad or Great take-off.
    std::vector<std::string> JumpStateStr{"Jmp", "Jmp_A", "Jmp_B", "Jmp_C"};
    // NPC jump skill and the longest NPC jump delay (seconds) derived from it.
    int IQ = 1;
    float IQJumpTime = 0.0f;
    // The player's runner is between a jump checkpoint and its exit.
    bool isEnterJumpRegion = false;
    // Display name; set by the loader.
    std::string MyselfName;
    // Flag picture; the ranking table holds it in a hidden image.
    std::shared_ptr<engine::Sprite> Nationality;
    // Race time in seconds, counted on running physics steps while isCoutTime.
    bool isCoutTime = false;
    float RankTime = 0.0f;
    // The model's skeleton root, "Player/Bip001" below the runner node.
    engine::Ref<engine::Transform> Bip;

    // Copies the speed ramp, jump rewards and roll-out from the race flow controller's
    // profile. Needs RunnerGameController::Instance and its playerInfo.
    void Init_Data();
    // Snaps the skeleton root back to local x 0 when it drifted past ±1, or always
    // when isQiangzhi. No-op without a Bip.
    void RefershBip001(bool isQiangzhi);
    // Starts the stop timer "TimeOut": after the profile's CollisionTime seconds
    // (scaled time) the runner returns to StopState and its animator to speed 1.
    void TimeOutFunction();

    // Derives IQJumpTime from IQ (the guided race resets IQ to 1). The race flow calls
    // it for every runner at race start; only NPC timers read the result.
    void JudeIQ();
    // Starts an "NpcJumpDely": after a delay drawn from 0..IQJumpTime seconds (scaled
    // time) IsJump is set and every NpcJumpDely of this runner stops, so the first
    // timer to end wins. Called by a jump checkpoint for an NPC.
    void NPCJump();
    // The player's tip for the take-off being made (JudeJumpState is a no-op for NPCs);
    // in the guided race also counts the jump and disables the jump button.
    void JudeJumpState();
    // Landing: back to Run, landing puff on, and "AcceVelocity_AfterJump" started for
    // the grade of the take-off.
    void ToGroud();

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    // The finish line ("TheEnd" in the volume's name) or a jump region.
    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    void CountTime(float dt);
    void TakeInput(float dt);
    void TakePlayerInput();
    void DrawNpcSpeedUp(float dt);
    void StateStep(const PlayerInfo& profile, float dt);
    void RunStep(const PlayerInfo& profile, float dt);
    void SetVelocity(float dt, float a, float b);
    void ApplySlowDown(const PlayerInfo& profile);
    void FollowNameLabel();
    // Take-off check of a running step, after its velocity is set: needs IsJump and the
    // animator in "run".
    void TryTakeOff();
    // Plays the jump animation, grades the jump and adds its speed, by JumpRegion.
    void TakeOffFromRegion();
    void PlayOrdinaryJump();
    // A Perfect take-off over the last hurdle: about half the time the close-up camera
    // follows the player's flight, unless someone has already finished.
    void MaybeFollowFlight();
    // Hurdle window and landing check of a Jump step, after its velocity is set.
    void AirborneStep();
    bool InRecordedRegion() const;
    void EnterJumpRegion(::JumpRegion& region);
    void GuidedPause(const ::JumpRegion& region);
    engine::Coroutine TimeOut();
    engine::Coroutine NpcJumpDely();
    engine::Coroutine AcceVelocity_AfterJump();
};
