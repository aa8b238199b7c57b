/*
 * Drives a runner from two loops and a trigger callback. The physics step gathers jump and
 * speed-up requests, lets the current state turn speed into a velocity, moves the character and
 * then takes off the slow-down. The frame step only places the name label and recentres the
 * skeleton. Trigger contacts record a jump region, which the next take-off reads as its grade, and
 * the landing turns that grade into a timed boost. Requests, region, grade and state are plain
 * fields shared by these steps, so the order of reading and clearing them matters.
 */
#include "race/PlayerController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/resources/Sprite.h"
#include "engine/services/Haptics.h"
#include "engine/services/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "flow/CamerasController.h"
#include "flow/RunnerGameController.h"
#include "flow/RunnerLoadController.h"
#include "race/Effect.h"
#include "race/FinishLine.h"
#include "race/InputController.h"
#include "race/JumpRegion.h"
#include "race/JumpTips.h"
#include "race/PlayerInfo.h"
#include "ui/GameSound.h"
#include "ui/RunnerUIController.h"
#include "ui/UI_Rank.h"

ENGINE_REGISTER_COMPONENT(PlayerController);

namespace {

constexpr int kNamePointChild = 2;
constexpr float kBipDriftLimit = 1.0f;
// An NPC speed-up is drawn from 0..99 and taken from this value on (5 %).
constexpr int kNpcSpeedUpDraws = 100;
constexpr int kNpcSpeedUpFrom = 95;

// Hurdle-safe part of a jump and the landing, as shares of the clip length in seconds
// compared with normalized time (see the header).
constexpr float kJumpSafeFrom = 0.03f;
constexpr float kJumpSafeTo = 0.35f;
constexpr float kPerfectSafeFrom = 0.055f;
constexpr float kPerfectSafeTo = 0.49f;
constexpr float kLandingAt = 0.6f;
// The guided race pauses for two Great jumps, then three Perfect ones.
constexpr int kGuidedGreatJumps = 2;
constexpr int kGuidedJumps = 5;

// Null without a flow controller or without its profile, so callers test the result before reading
// a tuning value.
const PlayerInfo* Profile() {
    const RunnerGameController* game = RunnerGameController::Instance;
    return game ? game->playerInfo.get() : nullptr;
}

// True only when a loader exists, which is why code behind this check uses
// RunnerLoadController::Instance without testing it again.
bool IsGuidedRace() {
    const RunnerLoadController* loader = RunnerLoadController::Instance;
    return loader && loader->nowGameType == GameType::GUIDE_TYPE;
}

// Longest NPC jump delay in seconds for a jump skill.
float JumpDelayFor(int iq) {
    // Each bound belongs to the slower band: a skill of 4 still gives 0.5 s, 5 to 7 give 0.3 s,
    // and 8 or more give 0.1 s.
    if (iq <= 4) return 0.5f;
    if (iq <= 7) return 0.3f;
    return 0.1f;
}

// A Perfect is also felt, where the device can buzz.
void SoundTheGrade(JumpTips tip) {
    constexpr int kPerfectBuzzMs = 40;
    switch (tip) {
        case JumpTips::Perfect:
            Sounds::Perfect.Play();
            engine::Haptics::Vibrate(kPerfectBuzzMs);
            break;
        case JumpTips::Great:
            Sounds::Great.Play();
            break;
        case JumpTips::TooEarly:
        case JumpTips::TooLate:
            Sounds::Bad.Play();
            break;
        case JumpTips::None:
            break;
    }
}

// The zone is tested before the region, so a take-off outside the zone reads TooEarly even with a
// region recorded. The tip is worked out apart from the jump's grade: TakeOffFromRegion looks at
// the region alone, and with none recorded both TooEarly and TooLate go with a Bad jump.
JumpTips TipFor(bool inJumpZone, const JumpRegion* region) {
    if (!inJumpZone) return JumpTips::TooEarly;
    if (!region) return JumpTips::TooLate;
    switch (region->jumpRegionType) {
        case JumpRegionType::PrefectJumpRegion:
            return JumpTips::Perfect;
        case JumpRegionType::GreateJumpRegion:
            return JumpTips::Great;
        case JumpRegionType::None:
            break;
    }
    return JumpTips::None;
}

// The boost a landing earns for the grade of its take-off; none without a profile.
struct Boost {
    bool on = false;
    float perStep = 0.0f;
    float seconds = 0.0f;
};

// A Bad or ungraded jump gets the default Boost, which is off and lasts 0 seconds, so the landing
// coroutine needs no separate path for it.
Boost BoostFor(JumpType grade, const PlayerInfo* profile) {
    if (!profile) return {};
    switch (grade) {
        case JumpType::GreateJump:
            return {true, profile->AcceVelocity_Greate, profile->DashTime_Greate};
        case JumpType::PerfectJump:
            return {true, profile->AcceVelocity_Perfect, profile->DashTime_Perfect};
        case JumpType::None:
        case JumpType::BadJump:
            break;
    }
    return {};
}

}  // namespace

void PlayerController::Init_Data() {
    const PlayerInfo* profile = Profile();
    // Without a profile the fields keep the values they already have.
    if (!profile) return;
    // These are copies: a later change to the profile reaches them only through another Init_Data.
    // AddSpeed_Btn, SlowDown and the speedInit floor are read from the profile on the step that
    // uses them.
    speed = profile->speedInit;
    TopSpeed = profile->TopSpeed;
    increaseSpeedTime = profile->IncreaseSpeed;
    PerfectJumpSpeed = profile->PerfectJumpSpeed;
    GreatJumpSpeed = profile->GreatJumpSpeed;
    BadJumpSpeed = profile->BadJumpSpeed;
    ArrivedSpeed = profile->ArrivedSpeed;
    ArrivedSpeedDecayNum = profile->ArrivedSpeedDecayNum;
}

void PlayerController::Start() {
    Init_Data();
    EffectScript = gameObject()->GetComponent<Effect>();
    controller = gameObject()->GetComponent<engine::CharacterController>();
    CurrentState = PlayerStates::Run;
    engine::Transform* node = transform();
    NamePoint = node->childCount() > kNamePointChild ? node->GetChild(kNamePointChild) : nullptr;
    Bip = node->Find("Player/Bip001");
}

void PlayerController::FixedUpdate() {
    const RunnerGameController* game = RunnerGameController::Instance;
    if (!game || !game->GameStart || !game->playerInfo) return;
    const PlayerInfo& profile = *game->playerInfo;
    const float dt = engine::Time::deltaTime();
    CountTime(dt);
    // Input comes before the state step, so a request can act in the step that reads it. An Idle
    // runner leaves the shared input flags alone and its NPC draw timer stands still.
    if (CurrentState != PlayerStates::Idle) TakeInput(dt);
    StateStep(profile, dt);
    if (controller) controller->Move(moveDirection * dt);
    // Runs after the move, so the loss first shows in the next step's velocity. It applies in
    // every state, including Jump and Stop.
    ApplySlowDown(profile);
}

void PlayerController::CountTime(float dt) {
    if (!isCoutTime) return;
    RankTime += dt;
    // Every runner's time is counted, but only the player's goes to the HUD.
    if (PlayerType != ::PlayerType::Player) return;
    const RunnerUIController* hud = RunnerUIController::Instance;
    if (hud && hud->UI_Rank) hud->UI_Rank->ShowCurrentTime(RankTime);
}

void PlayerController::TakeInput(float dt) {
    if (PlayerType == ::PlayerType::Player) {
        TakePlayerInput();
    } else {
        DrawNpcSpeedUp(dt);
    }
}

// A press made while not running is dropped, not kept for later.
void PlayerController::TakePlayerInput() {
    InputController* input = InputController::Static;
    const bool running = CurrentState == PlayerStates::Run;
    // IsJump and SpeedUp are fresh copies of the shared flags on each step; the flags themselves
    // hold the request.
    IsJump = input && input->isJump && running;
    SpeedUp = input && input->SpeedUp && running;
    if (!input) return;
    // Clears the flag when the runner is not in Run. A press made in Run while the animator is
    // still leaving the landing clip stays raised, and takes off once the animator is back in
    // "run".
    if (!IsJump) input->isJump = false;
    if (!SpeedUp) input->SpeedUp = false;
}

// NPC requests stay set until a running step consumes them.
void PlayerController::DrawNpcSpeedUp(float dt) {
    NPCCoutDwon_Time += dt;
    if (NPCCoutDwon_Time < NPCAddVec_Time) return;
    // Restarts from zero and drops the excess: with a period of 1.5 s and steps of 0.4 s, a draw
    // comes at 1.6 s and the extra 0.1 s is lost.
    NPCCoutDwon_Time = 0.0f;
    // Drawn before the guided check, so a guided race takes numbers from the random stream at the
    // same points; there the result is ignored and any pending speed-up is cancelled.
    const int draw = engine::Random::Range(0, kNpcSpeedUpDraws);
    if (IsGuidedRace()) {
        SpeedUp = false;
    } else if (draw >= kNpcSpeedUpFrom) {
        SpeedUp = true;
    }
}

void PlayerController::StateStep(const PlayerInfo& profile, float dt) {
    switch (CurrentState) {
        case PlayerStates::Run:
            RunStep(profile, dt);
            break;
        case PlayerStates::Jump:
            // A take-off reward may have lifted speed above TopSpeed; this brings it back before
            // it is used for movement.
            speed = std::min(speed, TopSpeed);
            SetVelocity(dt, speed, speed);
            AirborneStep();
            break;
        case PlayerStates::fly:
            // Set anew on each step, since the slow-down at the end of the previous one has
            // lowered it.
            speed = TopSpeed;
            SetVelocity(dt, speed, speed);
            break;
        case PlayerStates::Arrived:
            // The loss comes off before the factor is used: from 1.0 with a loss of 0.25, the
            // steps use 0.75, 0.5, 0.25 and then 0. The slow-down keeps speed at speedInit or
            // above, so it is this factor that brings the runner to rest.
            ArrivedSpeed = std::max(ArrivedSpeed - ArrivedSpeedDecayNum, 0.0f);
            SetVelocity(dt, ArrivedSpeed, speed);
            break;
        case PlayerStates::Stop:
            moveDirection = engine::Vector3(0.0f);
            break;
        case PlayerStates::Idle:
            // ApplySlowDown raises speed to speedInit again at the end of the step; the zero
            // moveDirection is what keeps the runner standing.
            speed = 0.0f;
            moveDirection = engine::Vector3(0.0f);
            break;
        default:
            // PlayerDead, empty: the runner keeps the last step's velocity.
            break;
    }
}

void PlayerController::RunStep(const PlayerInfo& profile, float dt) {
    if (SpeedUp) {
        speed = std::min(speed + profile.AddSpeed_Btn, TopSpeed);
        // The shared flag must be cleared along with the copy. Otherwise TakePlayerInput would
        // copy it again on the next running step, and one press would add speed repeatedly.
        SpeedUp = false;
        if (PlayerType == ::PlayerType::Player && InputController::Static)
            InputController::Static->SpeedUp = false;
    }
    // Added per physics step, not per second: 0.1 a step over 50 boosted steps adds up to 5,
    // before the ramp, the cap and the slow-down.
    if (ADDSpeed_AfterJump) speed = std::min(speed + Speed_AfterJump, TopSpeed);
    // Closes a fixed share of the gap to TopSpeed. At speed 5, TopSpeed 10 and a factor of 0.1 the
    // result is 5.5, and from there 5.95 if nothing is taken off in between. The clamp to 1 keeps
    // the ramp from overshooting TopSpeed.
    speed += (TopSpeed - speed) * std::clamp(increaseSpeedTime, 0.0f, 1.0f);
    if (EffectScript) EffectScript->RunSpeedEffect(speed, TopSpeed);
    // Set before the take-off check, so a jump's speed reward first moves the runner on the
    // following step.
    SetVelocity(dt, speed, speed);
    TryTakeOff();
}

void PlayerController::SetVelocity(float dt, float a, float b) {
    // With dt 0.02 and both factors 5 this gives 10 × 0.02 × 5 × 5 = 5 units per second, and with
    // both at 10 it gives 20: doubling the speed quadruples the velocity. The two factors differ
    // only in the roll-out.
    moveDirection = transform()->forward() * (10.0f * dt * a) * b;
}

void PlayerController::ApplySlowDown(const PlayerInfo& profile) {
    speed -= profile.SlowDown;
    // This is a floor as well as a limit on the loss: with speedInit 5 and SlowDown 0.1, a speed
    // of 8 becomes 7.9, while a speed of 3 left by a knock jumps straight to 5.
    if (speed <= profile.speedInit) speed = profile.speedInit;
}

void PlayerController::TryTakeOff() {
    if (!IsJump || !playerAnimator) return;
    // The state is already Run at landing while the animator may still play the jump clip.
    // Returning here leaves IsJump as it is, so the request waits for the clip to end.
    if (playerAnimator->GetCurrentAnimatorStateInfo(0).fullPathHash != runState) return;
    TakeOffFromRegion();
    // Called while JumpRegion still holds the region just used for the grade, because the tip is
    // worked out from the same record.
    JudeJumpState();
    // An untyped region plays no jump and leaves the state to this.
    if (CurrentState == PlayerStates::Run) CurrentState = PlayerStates::Jump;
    IsJump = false;
    if (PlayerType == ::PlayerType::Player && InputController::Static)
        InputController::Static->isJump = false;
    // Also ends the landing puff that ToGroud left on.
    if (EffectScript) EffectScript->CloseAllEffect();
    if (CurrentState == PlayerStates::fly) MaybeFollowFlight();
}

// The added speed is not capped here: Jump caps it from the next step, fly holds TopSpeed.
void PlayerController::TakeOffFromRegion() {
    // Inside this class the bare name JumpRegion is the field; the leading :: reaches the type.
    const ::JumpRegion* region = JumpRegion.get();
    if (!region) {
        PlayOrdinaryJump();
        JumpType_AfterJump = JumpType::BadJump;
        speed += BadJumpSpeed;
        return;
    }
    switch (region->jumpRegionType) {
        case JumpRegionType::GreateJumpRegion:
            PlayOrdinaryJump();
            JumpType_AfterJump = JumpType::GreateJump;
            speed += GreatJumpSpeed;
            break;
        case JumpRegionType::PrefectJumpRegion:
            // Both kinds of Perfect take-off earn this reward, but a flight overrides it with
            // TopSpeed from its first step.
            speed += PerfectJumpSpeed;
            if (region->pos == Pos::TheLastPos) {
                // A flight never lands, so it keeps whatever grade was pending.
                playerAnimator->Play("fly");
                // Set here so that TryTakeOff, which changes only a state that is still Run, does
                // not turn the flight into a Jump.
                CurrentState = PlayerStates::fly;
            } else {
                playerAnimator->Play("Jump_Perfect");
                JumpType_AfterJump = JumpType::PerfectJump;
            }
            break;
        case JumpRegionType::None:
            break;
    }
}

void PlayerController::PlayOrdinaryJump() {
    if (JumpStateStr.empty()) return;
    // The upper bound is exclusive: with four names the pick is 0 to 3.
    const int pick = engine::Random::Range(0, static_cast<int>(JumpStateStr.size()));
    playerAnimator->Play(JumpStateStr[static_cast<size_t>(pick)]);
}

void PlayerController::MaybeFollowFlight() {
    // Drawn for every flight, so that NPC flights take their share of the stream too.
    const bool heads = engine::Random::Range(0, 2) == 0;
    const RunnerGameController* game = RunnerGameController::Instance;
    if (!heads || PlayerType != ::PlayerType::Player || !game || game->ArriveTheEndNum != 0) return;
    if (CamerasController::Instance) CamerasController::Instance->PlayerTheFirst(gameObject());
    if (RunnerUIController::Instance) RunnerUIController::Instance->ClosePlayNameLabel();
}

void PlayerController::JudeJumpState() {
    if (PlayerType != ::PlayerType::Player) return;
    RunnerUIController* hud = RunnerUIController::Instance;
    const JumpTips tip = TipFor(isEnterJumpRegion, JumpRegion.get());
    if (hud) hud->JumpRegionTips(tip);
    Sounds::Jump.Play();
    SoundTheGrade(tip);
    if (!IsGuidedRace()) return;
    // Counts the player's take-offs in a guided race whatever tip they earned; GuidedPause reads
    // the count to decide which kind of region pauses the race next.
    RunnerLoadController::Instance->GuideIndex += 1;
    if (hud) hud->JumpBtnStay(false);
}

void PlayerController::AirborneStep() {
    if (!playerAnimator) return;
    const engine::AnimatorStateInfo info = playerAnimator->GetCurrentAnimatorStateInfo(0);
    const int state = info.fullPathHash;
    float safeFrom = 0.0f;
    float safeTo = 0.0f;
    if (state == jumpState || state == jumpState_A || state == jumpState_B ||
        state == jumpState_C) {
        safeFrom = kJumpSafeFrom;
        safeTo = kJumpSafeTo;
    } else if (state == JumpPerfectState) {
        safeFrom = kPerfectSafeFrom;
        safeTo = kPerfectSafeTo;
    } else {
        return;  // the jump animation has not started yet
    }
    const float n = info.normalizedTime;
    const float length = info.length;
    // On a one-second ordinary clip the runner can be hit before 0.03, is clear from 0.03 to 0.35,
    // and can be hit again until the landing at 0.6. While a Great or Perfect region is still
    // recorded the window does not matter and hurdles are passed; the record goes when the runner
    // leaves the region.
    isToHit = !InRecordedRegion() && (n < safeFrom * length || n > safeTo * length);
    // Both sides depend on the clip: a one-second clip lands at normalized time 0.6, a half-second
    // clip already at 0.3, which is 0.15 s into it. A clip of another length therefore shifts the
    // landing and the hurdle window.
    if (n >= kLandingAt * length) ToGroud();
}

// A recorded region of type None counts as no region.
bool PlayerController::InRecordedRegion() const {
    if (!JumpRegion) return false;
    const JumpRegionType type = JumpRegion->jumpRegionType;
    return type == JumpRegionType::PrefectJumpRegion || type == JumpRegionType::GreateJumpRegion;
}

void PlayerController::ToGroud() {
    CurrentState = PlayerStates::Run;
    if (PlayerType == ::PlayerType::Player) Sounds::Land.Play();
    // Stays on until the next CloseAllEffect.
    if (EffectScript) EffectScript->OperationEffect_Luodi(true);
    StartCoroutine("AcceVelocity_AfterJump", AcceVelocity_AfterJump());
}

// An earlier boost still running ends this one early: its end clears ADDSpeed_AfterJump.
engine::Coroutine PlayerController::AcceVelocity_AfterJump() {
    // The boost's numbers are copied before the wait, so the grade can be cleared at once for the
    // next jump. A knock during the jump has set the grade to None, which gives no boost here.
    const Boost boost = BoostFor(JumpType_AfterJump, Profile());
    if (boost.on && EffectScript) EffectScript->OperationEffect_suduxian(true);
    ADDSpeed_AfterJump = boost.on;
    Speed_AfterJump = boost.perStep;
    JumpType_AfterJump = JumpType::None;
    co_await engine::Wait::Seconds(boost.seconds);
    if (EffectScript) EffectScript->OperationEffect_suduxian(false);
    ADDSpeed_AfterJump = false;
}

void PlayerController::JudeIQ() {
    // Overwrites the runner's own skill, so in a guided race the longest NPC delay is 0.5 s.
    if (IsGuidedRace()) IQ = 1;
    IQJumpTime = JumpDelayFor(IQ);
}

void PlayerController::NPCJump() {
    StartCoroutine("NpcJumpDely", NpcJumpDely());
}

engine::Coroutine PlayerController::NpcJumpDely() {
    co_await engine::Wait::Seconds(engine::Random::Range(0.0f, IQJumpTime));
    IsJump = true;
    // This one included; the scheduler stops it once it has returned.
    StopCoroutine("NpcJumpDely");
}

void PlayerController::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* volume = other.gameObject();
    // The finish is tested first and returns, so a finish volume is not also looked up as a jump
    // region.
    if (FinishLine::IsFinish(*volume)) {
        FinishLine::OnRunnerEntered(*this);
        return;
    }
    if (auto* region = volume->GetComponent<::JumpRegion>()) EnterJumpRegion(*region);
}

// Regions met in the air, in a flight or in a stop are not recorded: the grade of a
// jump is fixed where it took off.
void PlayerController::EnterJumpRegion(::JumpRegion& region) {
    if (CurrentState != PlayerStates::Run) return;
    // The latest region replaces the earlier one. Entering a Great region and then a Perfect one
    // inside it records Perfect, and leaving the Great one afterwards does not clear that, since
    // the types differ.
    JumpRegion = &region;
    GuidedPause(region);
}

// The race stands still until the HUD's jump button, which restores the time scale.
void PlayerController::GuidedPause(const ::JumpRegion& region) {
    if (PlayerType != ::PlayerType::Player || !IsGuidedRace()) return;
    const int made = RunnerLoadController::Instance->GuideIndex;
    // Counts 0 and 1 wait for a Great region, 2 to 4 for a Perfect one, and from 5 on the race is
    // no longer paused. A region of the other kind is still recorded but does not pause.
    if (made >= kGuidedJumps) return;
    const JumpRegionType expected = made < kGuidedGreatJumps ? JumpRegionType::GreateJumpRegion
                                                             : JumpRegionType::PrefectJumpRegion;
    if (region.jumpRegionType != expected) return;
    if (RunnerUIController::Instance) RunnerUIController::Instance->JumpBtnStay(true);
    // Scaled-time waits stand still as well, among them the stop timer and the NPC jump delays.
    engine::Time::SetTimeScale(0.0f);
}

void PlayerController::Update() {
    FollowNameLabel();
    RefershBip001(false);
}

void PlayerController::FollowNameLabel() {
    if (!isShowName || !NameLabel || !NamePoint) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // The anchor lives in the world and the label on a canvas, so the position goes through screen
    // space; the conversion to Vector2 drops the depth.
    const engine::Vector3 screen = camera->WorldToScreenPoint(NamePoint->position());
    engine::Canvas::PlaceAtScreenPoint(*NameLabel->transform(), engine::Vector2(screen));
}

void PlayerController::RefershBip001(bool isQiangzhi) {
    if (!Bip) return;
    engine::Vector3 local = Bip->localPosition();
    // The limit itself is tolerated: a local x of 1 stays, 1.01 goes back to 0. Only x is reset,
    // so the animation keeps its movement on the other two axes.
    if (!isQiangzhi && local.x <= kBipDriftLimit && local.x >= -kBipDriftLimit) return;
    local.x = 0.0f;
    Bip->SetLocalPosition(local);
}

void PlayerController::TimeOutFunction() {
    StartCoroutine("TimeOut", TimeOut());
}

engine::Coroutine PlayerController::TimeOut() {
    const PlayerInfo* profile = Profile();
    // The profile is read before the wait and not touched after it. Without a profile the wait is
    // 0 seconds.
    co_await engine::Wait::Seconds(profile ? profile->CollisionTime : 0.0f);
    // Undoes what the hurdle did: the state it saved comes back, and the animation it froze at
    // speed 0 goes on from the same frame.
    CurrentState = StopState;
    if (playerAnimator) playerAnimator->speed = 1.0f;
}

// Visits the fields in the order the header declares them, so a new field belongs at the same
// place in both.
void PlayerController::Reflect(engine::FieldVisitor& v) {
    v.Field("controller", controller);
    v.Field("playerAnimator", playerAnimator);
    v.Field("EffectScript", EffectScript);
    v.Field("PlayerType", PlayerType);
    v.Field("NameLabel", NameLabel);
    v.Field("isShowName", isShowName);
    v.Field("NamePoint", NamePoint);
    v.Field("speed", speed);
    v.Field("TopSpeed", TopSpeed);
    v.Field("increaseSpeedTime", increaseSpeedTime);
    v.Field("moveDirection", moveDirection);
    v.Field("runState", runState);
    v.Field("jumpState", jumpState);
    v.Field("jumpState_A", jumpState_A);
    v.Field("jumpState_B", jumpState_B);
    v.Field("jumpState_C", jumpState_C);
    v.Field("JumpPerfectState", JumpPerfectState);
    v.Field("CurrentState", CurrentState);
    v.Field("StopState", StopState);
    v.Field("PerfectJumpSpeed", PerfectJumpSpeed);
    v.Field("GreatJumpSpeed", GreatJumpSpeed);
    v.Field("BadJumpSpeed", BadJumpSpeed);
    v.Field("JumpType_AfterJump", JumpType_AfterJump);
    v.Field("JumpRegion", JumpRegion);
    v.Field("isToHit", isToHit);
    v.Field("IsJump", IsJump);
    v.Field("ADDSpeed_AfterJump", ADDSpeed_AfterJump);
    v.Field("Speed_AfterJump", Speed_AfterJump);
    v.Field("SpeedUp", SpeedUp);
    v.Field("NPCAddVec_Time", NPCAddVec_Time);
    v.Field("NPCCoutDwon_Time", NPCCoutDwon_Time);
    v.Field("ArrivedSpeed", ArrivedSpeed);
    v.Field("ArrivedSpeedDecayNum", ArrivedSpeedDecayNum);
    v.Field("JumpStateStr", JumpStateStr);
    v.Field("IQ", IQ);
    v.Field("IQJumpTime", IQJumpTime);
    v.Field("isEnterJumpRegion", isEnterJumpRegion);
    v.Field("MyselfName", MyselfName);
    v.Field("Nationality", Nationality);
    v.Field("isCoutTime", isCoutTime);
    v.Field("RankTime", RankTime);
    v.Field("Bip", Bip);
}
