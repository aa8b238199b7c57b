#pragma once
// A hurdle across the track. A runner that touches it on the ground, or in the
// vulnerable part of a jump (isToHit), knocks it over and stands frozen for the
// profile's CollisionTime; a flying, stopped or finished runner passes through. A
// knocked hurdle stays down (the race flow stands it up on a replay) and still stops
// later runners.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
class PlayerController;

class Hurdle : public engine::Component {
  public:
    // The hurdle's own animator (bool parameter "Down" knocks it over); found on its
    // scene object at scene start.
    engine::Ref<engine::Animator> animator;
    // The knock effect, child 1 of the hurdle node; found at scene start.
    engine::Ref<engine::GameObject> Effect_LanGan;

    // Seconds the knock effect stays on.
    static constexpr float kKnockEffectSeconds = 1.5f;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    static bool IsVulnerable(const PlayerController& runner);
    void Knock(PlayerController& runner);
    void ShowKnockAt(const PlayerController& runner);
    engine::Coroutine PlayEffect_LanGan();
};
