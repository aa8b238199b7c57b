#pragma once
// Race camera: one per race scene, published in Instance from its creation step
// until it is destroyed. It moves only CamertaTrans: a fixed start view between
// races, a two-shot intro when a race is started, a one-second start countdown that
// releases the race, a follow of the player's runner (TagetTrans) at a fixed offset
// while the race runs, and the podium shot after a normal race.
//
// Positions are world positions, angles local Euler angles in degrees, times
// seconds of scaled game time; the shots come from the tuning profile of
// RunnerGameController::Instance, copied at scene start (InitData), except the
// start view, read from the profile whenever it is needed. The intro lasts
// Z_Time + Podium_Time, the countdown 1 s more.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Published.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class CamerasController : public engine::Component {
  public:
    static inline engine::Published<CamerasController> Instance;

    // The camera's node, set on the scene.
    engine::Ref<engine::Transform> CamertaTrans;
    // The node followed: the player's runner, set by the loader.
    engine::Ref<engine::Transform> TagetTrans;

  private:
    // Target position minus camera position, taken once per race at the end of the intro.
    engine::Vector3 _offset{0, 0, 0};
    engine::Vector3 StarVec{0, 0, 0};
    engine::Vector3 StarRota{0, 0, 0};
    float Z = 0;
    float Z_Time = 0;
    engine::Vector3 SecondVec{0, 0, 0};
    engine::Vector3 SecondVecTarget{0, 0, 0};
    engine::Vector3 SecondRotaTarget{0, 0, 0};
    engine::Vector3 Podium_FirstPos{0, 0, 0};
    engine::Vector3 Podium_FirstRota{0, 0, 0};
    engine::Vector3 Podium_FirstPosTargetPos{0, 0, 0};
    engine::Vector3 Podium_FirstPosTargetRota{0, 0, 0};
    float Podium_Time = 0;

  public:
    ~CamerasController() override;
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    // While a race runs, keeps the camera at the follow offset from the target.
    void Update() override;

    // Copies the shots from the race flow controller's profile.
    void InitData();
    // The start view.
    void CameraInit();
    // Takes the follow offset from where the camera and the target are now.
    void Distance_IsSure();
    // The follow position (start view moved by (0.5, 0, -2)), then the follow offset.
    void RePlay();
    // The intro; at its end the follow position and the start countdown.
    void PlayGame();
    // The podium shot (normal levels); the replay button shows when it ends.
    void PodiumMove();
    // Switches on the close-up camera that the runner model carries, if any.
    void PlayerTheFirst(engine::GameObject* runner);

  private:
    engine::Coroutine dely();
    void StartSecondShot();
    void Place(const engine::Vector3& position, const engine::Vector3& localAngles);
};
