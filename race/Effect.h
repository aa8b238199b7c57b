#pragma once
// The switchboard of one runner's visual effects. It sits beside PlayerController on
// the runner's scene object; the effects themselves are scene objects prepared with
// the runner model, and this component only switches them and turns the ground
// dust's emitters up and down.
//
// The single-object switches change an active flag only when it differs from the
// wanted one, so that calling them on every physics step never restarts an effect
// that is already playing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class Effect : public engine::Component {
  public:
    // Ground dust: stays active; its two emitters are turned up and down.
    engine::Ref<engine::GameObject> Effect_DIMIAN;
    engine::Ref<engine::GameObject> Effect_kuaiPao;    // fast running
    engine::Ref<engine::GameObject> Effect_manPao;     // jogging
    engine::Ref<engine::GameObject> Effect_xuli;       // charge-up at the start line
    engine::Ref<engine::GameObject> Effect_suduxian;   // speed lines of the boost
    engine::Ref<engine::GameObject> Effect_Xuanzhuan;  // spin, shown in place of the model
    engine::Ref<engine::GameObject> Effect_Luodi;      // landing puff
    // Hand trails; the first entry decides whether they need switching.
    std::vector<engine::Ref<engine::GameObject>> TrailList_Hand;

    // Speeds at or above this show fast running and dust; below it, jogging.
    static constexpr float kFastRunSpeed = 7.0f;
    // Emission rate over distance of the two dust emitters when the dust is on.
    static constexpr float kDustRate1 = 20.0f;
    static constexpr float kDustRate2 = 10.0f;

    // Dust on: rates kDustRate1 / kDustRate2; off: 0 on both (particles already
    // emitted live on). No-op for an emitter that is missing.
    void OperationEffect_DIMIAN(bool on);
    void OperationEffect_kuaiPao(bool on);
    void OperationEffect_manPao(bool on);
    void OperationEffect_xuli(bool on);
    void OperationEffect_suduxian(bool on);
    void OperationEffect_Luodi(bool on);
    // True hides the runner's skinned model and shows the spin; false does nothing.
    void OperationEffect_Xuanzhuan(bool on);
    // Sets every hand trail, unless the first entry is missing or already as wanted.
    void OperationTrail(bool on);
    // Everything off and the model visible again.
    void CloseAllEffect();
    // Jogging below kFastRunSpeed, fast running and dust from it on. _TopSpeed is
    // not used: the threshold is fixed.
    void RunSpeedEffect(float _currentSpeed, float _TopSpeed);

    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    static void Switch(const engine::Ref<engine::GameObject>& effect, bool on);
    static void ForceOff(const engine::Ref<engine::GameObject>& effect);
    void ShowModel(bool visible);

    engine::Ref<engine::ParticleSystem> PS1;
    engine::Ref<engine::ParticleSystem> PS2;
};
