#pragma once
// On the podium: when the race's winner is put on the top block, the confetti over it
// bursts (its emitters play for a moment, then their particles fall away and it hides
// again). It only watches the race flow controller's finish order; nothing reads it.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class PodiumCelebration : public engine::Component {
  public:
    static constexpr float kBurstSeconds = 0.5f;  // emitters on
    static constexpr float kShownSeconds = 2.0f;  // until the last particle is gone

    engine::Ref<engine::GameObject> Confetti;
    engine::Vector3 winnerPos{0};  // where the winner's pivot stands on the top block

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;

  private:
    bool WinnerOnTop() const;
    void SetEmitting(bool on);

    bool celebrated_ = false;
    float shownFor_ = 0;
};
