#pragma once
// The tuning profile: every number a designer tunes to shape a race, shared by all
// runners and by the race camera. Loaded once from resource path "PlayerInfo" by the
// race flow controller and read through its `playerInfo`; nobody writes to it while
// the game runs. The member initialisers are the values of a newly created profile
// (a complete, working set).
//
// Units: speeds are in the runner's own speed unit (one physics step moves a runner
// by 10 × speed² × Δt², see PlayerController); times in seconds; camera vectors are
// world positions or Euler angles in degrees.
#include "engine/core/Asset.h"
#include "engine/core/MathTypes.h"

namespace engine {
class FieldVisitor;
}

class PlayerInfo : public engine::Asset {
  public:
    // Runner speed: start value and floor, ceiling, share of the gap closed per step.
    float speedInit = 3.2f;
    float TopSpeed = 7.0f;
    float IncreaseSpeed = 0.005f;
    // Speed added at take-off, by grade.
    float PerfectJumpSpeed = 7.0f;
    float GreatJumpSpeed = 3.2f;
    float BadJumpSpeed = 3.2f;
    // Hurdle knock: speed removed and seconds stopped.
    float CollisionDeceleration = 1.0f;
    float CollisionTime = 0.2f;
    // Removed on every physics step of the race.
    float SlowDown = 0.001f;
    // One speed-up (button or NPC draw).
    float AddSpeed_Btn = 1.0f;
    // Post-landing boost: seconds, and speed added per running step.
    float DashTime_Greate = 0.5f;
    float AcceVelocity_Greate = 0.1f;
    float DashTime_Perfect = 0.5f;
    float AcceVelocity_Perfect = 0.1f;
    // Roll-out after the finish: starting factor and loss per step.
    float ArrivedSpeed = 1.5f;
    float ArrivedSpeedDecayNum = 0.002f;
    // Race camera shots.
    engine::Vector3 CamertaPos{-2.3f, -0.67f, -15.88f};
    engine::Vector3 CamertaRot{2.088f, 57.1f, -3.6f};
    engine::Vector3 StarVec{-3.04f, 3.99f, 40.1f};
    engine::Vector3 StarRota{22.38f, -183.47f, 0.0f};
    float Z = 11.0f;
    float Z_Time = 2.5f;
    engine::Vector3 SecondVec{-4.86f, 3.35f, -20.16f};
    engine::Vector3 SecondVecTarget{3.21f, 2.25f, -22.18f};
    engine::Vector3 SecondRotaTarget{22.38f, -123.67f, 0.0f};
    engine::Vector3 Podium_FirstPos{20.02f, 3.58f, -19.6f};
    engine::Vector3 Podium_FirstRota{4.0f, -178.0f, 0.0f};
    engine::Vector3 Podium_FirstPosTargetPos{12.28f, 2.35f, -19.78f};
    engine::Vector3 Podium_FirstPosTargetRota{4.0f, -219.37f, 0.0f};
    float Podium_Time = 2.0f;

    // Every field above, by its name, in declaration order.
    void Reflect(engine::FieldVisitor& v);
};
