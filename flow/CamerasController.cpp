/*
 * Drives one camera node through a chain of tweens and a coroutine. PlayGame starts the first
 * shot, its completion starts the second, and that one's completion runs RePlay and then dely,
 * which raises GameStart. From then on Update places the camera from _offset, so the offset has to
 * be measured before the flag goes up. InitData must have copied the shots before PlayGame or
 * PodiumMove uses them.
 */
#include "flow/CamerasController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "flow/RunnerGameController.h"
#include "race/PlayerInfo.h"
#include "ui/GameSound.h"
#include "ui/RunnerUIController.h"

ENGINE_REGISTER_COMPONENT(CamerasController);

namespace {

constexpr int kAxisZ = 2;
// The follow position, relative to the start view.
const engine::Vector3 kFollowShift(0.5f, 0.0f, -2.0f);

// Looked up afresh on each call; null when the flow controller or its profile is absent, so
// callers test it.
const PlayerInfo* Profile() {
    const RunnerGameController* game = RunnerGameController::Instance;
    return game ? game->playerInfo.get() : nullptr;
}

}  // namespace

CamerasController::~CamerasController() {
    Instance.Unpublish(this);
}

void CamerasController::Reflect(engine::FieldVisitor& v) {
    v.Field("CamertaTrans", CamertaTrans);
    v.Field("TagetTrans", TagetTrans);
}

void CamerasController::Awake() {
    Instance.Publish(this);
}

void CamerasController::Start() {
    InitData();
    CameraInit();
}

void CamerasController::Update() {
    const RunnerGameController* game = RunnerGameController::Instance;
    // Until GameStart is set the shots own the camera; following earlier would fight their tweens.
    if (!game || !game->GameStart || !CamertaTrans || !TagetTrans) return;
    // The offset is target minus camera, so subtracting it gives the camera's place: target z 10
    // and camera z 4 make 6, and at target z 25 the camera stands at 19.
    CamertaTrans->SetPosition(TagetTrans->position() - _offset);
}

void CamerasController::InitData() {
    const PlayerInfo* profile = Profile();
    if (!profile) return;
    StarVec = profile->StarVec;
    StarRota = profile->StarRota;
    Z = profile->Z;
    Z_Time = profile->Z_Time;
    SecondVec = profile->SecondVec;
    SecondVecTarget = profile->SecondVecTarget;
    SecondRotaTarget = profile->SecondRotaTarget;
    Podium_FirstPos = profile->Podium_FirstPos;
    Podium_FirstRota = profile->Podium_FirstRota;
    Podium_FirstPosTargetPos = profile->Podium_FirstPosTargetPos;
    Podium_FirstPosTargetRota = profile->Podium_FirstPosTargetRota;
    Podium_Time = profile->Podium_Time;
}

void CamerasController::CameraInit() {
    if (const PlayerInfo* profile = Profile()) Place(profile->CamertaPos, profile->CamertaRot);
}

void CamerasController::Distance_IsSure() {
    if (!CamertaTrans || !TagetTrans) return;
    _offset = TagetTrans->position() - CamertaTrans->position();
}

void CamerasController::RePlay() {
    if (const PlayerInfo* profile = Profile())
        Place(profile->CamertaPos + kFollowShift, profile->CamertaRot);
    // Has to follow Place: measured earlier, the offset would keep the end of the intro shot as
    // the follow distance.
    Distance_IsSure();
}

void CamerasController::PlayGame() {
    if (!CamertaTrans) return;
    // The tween below changes z alone, so the first shot's x and y come from here.
    Place(StarVec, StarRota);
    // Completions run from the tween system: they hold this component by Ref, so a
    // camera destroyed meanwhile ends the intro quietly.
    engine::Ref<CamerasController> self(this);
    engine::Tweens::MoveAxis(*CamertaTrans, kAxisZ, Z, Z_Time).OnComplete([self] {
        if (self) self->StartSecondShot();
    });
}

void CamerasController::StartSecondShot() {
    if (!CamertaTrans) return;
    CamertaTrans->SetPosition(SecondVec);
    // Turn and move share one duration, so the move alone carries the completion.
    engine::Tweens::LocalRotate(*CamertaTrans, SecondRotaTarget, Podium_Time);
    engine::Ref<CamerasController> self(this);
    engine::Tweens::Move(*CamertaTrans, SecondVecTarget, Podium_Time).OnComplete([self] {
        if (!self) return;
        self->RePlay();
        self->StartCoroutine("dely", self->dely());
    });
}

engine::Coroutine CamerasController::dely() {
    RunnerGameController* game = RunnerGameController::Instance;
    if (!game) co_return;
    game->Xuli(true);
    Sounds::Countdown.Play();  // its three beeps span the charge-up second
    co_await engine::Wait::Seconds(1.0f);
    // The flow controller may have gone during the wait.
    game = RunnerGameController::Instance;
    if (!game) co_return;
    game->Xuli(false);
    game->PlayerRun();
    // No wait lies between PlayerRun and this flag, so the runners and the camera follow are
    // released together.
    game->GameStart = true;
    Sounds::Whistle.Play();
}

void CamerasController::PodiumMove() {
    if (!CamertaTrans) return;
    Place(Podium_FirstPos, Podium_FirstRota);
    engine::Tweens::LocalRotate(*CamertaTrans, Podium_FirstPosTargetRota, Podium_Time);
    // Captures nothing of this component, so it needs no Ref; the HUD is looked up when the move
    // ends.
    engine::Tweens::Move(*CamertaTrans, Podium_FirstPosTargetPos, Podium_Time).OnComplete([] {
        const RunnerUIController* hud = RunnerUIController::Instance;
        if (hud && hud->ReplayBtn) hud->ReplayBtn->gameObject()->SetActive(true);
    });
}

// RunnerGameController::ClosePlayerCamera switches the player's close-up off again before the
// podium.
void CamerasController::PlayerTheFirst(engine::GameObject* runner) {
    if (!runner) return;
    if (auto* closeUp = runner->GetComponentInChildren<engine::Camera>()) closeUp->SetEnabled(true);
}

void CamerasController::Place(const engine::Vector3& position, const engine::Vector3& localAngles) {
    if (!CamertaTrans) return;
    CamertaTrans->SetPosition(position);
    CamertaTrans->SetLocalEulerAngles(localAngles);
}
