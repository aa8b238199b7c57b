#include "race/PlayerController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/services/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "flow/RunnerGameController.h"
#include "flow/RunnerLoadController.h"
#include "race/Effect.h"
#include "race/InputController.h"
#include "race/JumpRegion.h"
#include "race/PlayerInfo.h"

ENGINE_REGISTER_COMPONENT(PlayerController);

namespace {

constexpr int kNamePointChild = 2;
constexpr float kBipDriftLimit = 1.0f;
// An NPC speed-up is drawn from 0..99 and taken from this value on (5 %).
constexpr int kNpcSpeedUpDraws = 100;
constexpr int kNpcSpeedUpFrom = 95;

const PlayerInfo* Profile() {
    const RunnerGameController* game = RunnerGameController::Instance;
    return game ? game->playerInfo.get() : nullptr;
}

bool IsGuidedRace() {
    const RunnerLoadController* loader = RunnerLoadController::Instance;
    return loader && loader->nowGameType == GameType::GUIDE_TYPE;
}

// Moves a widget so that its centre shows at a screen pixel (origin bottom left),
// whatever canvas, parents and scales it sits under.
void PlaceAtScreenPoint(engine::Transform& widget, engine::Vector2 screen) {
    const engine::Vector2 screenSize(engine::Screen::width(), engine::Screen::height());
    const engine::Vector2 target = (screen - screenSize * 0.5f) / engine::Canvas::ScaleFactor();
    const engine::Vector2 now = engine::Canvas::CanvasRect(widget).center();
    const engine::Vector2 unit =
        widget.parent() ? engine::Canvas::CanvasScale(*widget.parent()) : engine::Vector2(1);
    if (unit.x == 0 || unit.y == 0) return;
    const engine::Vector2 shift = (target - now) / unit;
    widget.SetLocalPosition(widget.localPosition() + engine::Vector3(shift, 0));
}

}  // namespace

void PlayerController::Init_Data() {
    const PlayerInfo* profile = Profile();
    if (!profile) return;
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
    if (CurrentState != PlayerStates::Idle) TakeInput(dt);
    StateStep(profile, dt);
    if (controller) controller->Move(moveDirection * dt);
    ApplySlowDown(profile);
}

void PlayerController::CountTime(float dt) {
    if (!isCoutTime) return;
    RankTime += dt;
    // The player's runner passes RankTime to the HUD's UI_Rank ShowCurrentTime here.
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
    IsJump = input && input->isJump && running;
    SpeedUp = input && input->SpeedUp && running;
    if (!input) return;
    if (!IsJump) input->isJump = false;
    if (!SpeedUp) input->SpeedUp = false;
}

// NPC requests stay set until a running step consumes them.
void PlayerController::DrawNpcSpeedUp(float dt) {
    NPCCoutDwon_Time += dt;
    if (NPCCoutDwon_Time < NPCAddVec_Time) return;
    NPCCoutDwon_Time = 0.0f;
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
            speed = std::min(speed, TopSpeed);
            SetVelocity(dt, speed, speed);
            AirborneStep();
            break;
        case PlayerStates::fly:
            speed = TopSpeed;
            SetVelocity(dt, speed, speed);
            break;
        case PlayerStates::Arrived:
            ArrivedSpeed = std::max(ArrivedSpeed - ArrivedSpeedDecayNum, 0.0f);
            SetVelocity(dt, ArrivedSpeed, speed);
            break;
        case PlayerStates::Stop:
            moveDirection = engine::Vector3(0.0f);
            break;
        case PlayerStates::Idle:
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
        SpeedUp = false;
        if (PlayerType == ::PlayerType::Player && InputController::Static)
            InputController::Static->SpeedUp = false;
    }
    if (ADDSpeed_AfterJump) speed = std::min(speed + Speed_AfterJump, TopSpeed);
    speed += (TopSpeed - speed) * std::clamp(increaseSpeedTime, 0.0f, 1.0f);
    if (EffectScript) EffectScript->RunSpeedEffect(speed, TopSpeed);
    SetVelocity(dt, speed, speed);
    TryTakeOff();
}

void PlayerController::SetVelocity(float dt, float a, float b) {
    moveDirection = transform()->forward() * (10.0f * dt * a) * b;
}

void PlayerController::ApplySlowDown(const PlayerInfo& profile) {
    speed -= profile.SlowDown;
    if (speed <= profile.speedInit) speed = profile.speedInit;
}

void PlayerController::TryTakeOff() {}

void PlayerController::AirborneStep() {}

void PlayerController::Update() {
    FollowNameLabel();
    RefershBip001(false);
}

void PlayerController::FollowNameLabel() {
    if (!isShowName || !NameLabel || !NamePoint) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(NamePoint->position());
    PlaceAtScreenPoint(*NameLabel->transform(), engine::Vector2(screen));
}

void PlayerController::RefershBip001(bool isQiangzhi) {
    if (!Bip) return;
    engine::Vector3 local = Bip->localPosition();
    if (!isQiangzhi && local.x <= kBipDriftLimit && local.x >= -kBipDriftLimit) return;
    local.x = 0.0f;
    Bip->SetLocalPosition(local);
}

void PlayerController::TimeOutFunction() {
    StartCoroutine("TimeOut", TimeOut());
}

engine::Coroutine PlayerController::TimeOut() {
    const PlayerInfo* profile = Profile();
    co_await engine::Wait::Seconds(profile ? profile->CollisionTime : 0.0f);
    CurrentState = StopState;
    if (playerAnimator) playerAnimator->speed = 1.0f;
}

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
