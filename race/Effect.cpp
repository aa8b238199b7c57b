/*
 * Switches a runner's effect objects on and off, and steers the ground dust by emission rate
 * instead of by active flag. Start finds the two dust emitters; until then the dust calls change
 * nothing. RunSpeedEffect chooses between jogging and fast running, the spin takes the model's
 * place, and CloseAllEffect ends them all and brings the model back.
 */
#include "race/Effect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

ENGINE_REGISTER_COMPONENT(Effect);

namespace {

// Looks at the first child alone. A null result is fine for the caller, since SetRate skips an
// empty reference.
engine::ParticleSystem* EmitterOnFirstChild(engine::Transform* node) {
    if (!node || node->childCount() == 0) return nullptr;
    return node->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>();
}

void SetRate(const engine::Ref<engine::ParticleSystem>& emitter, float rate) {
    if (emitter) emitter->emission.rateOverDistance = rate;
}

}  // namespace

void Effect::Start() {
    if (!Effect_DIMIAN) return;
    engine::Transform* dust = Effect_DIMIAN->transform();
    PS1 = EmitterOnFirstChild(dust);
    // The emitters are nested: PS1 sits on the dust object's first child, PS2 one level deeper, on
    // the first child of that child.
    PS2 = dust->childCount() > 0 ? EmitterOnFirstChild(dust->GetChild(0)) : nullptr;
    Effect_DIMIAN->SetActive(true);
}

void Effect::Switch(const engine::Ref<engine::GameObject>& effect, bool on) {
    if (effect && effect->activeSelf() != on) effect->SetActive(on);
}

// Unlike Switch, this does not look at the active flag first.
void Effect::ForceOff(const engine::Ref<engine::GameObject>& effect) {
    if (effect) effect->SetActive(false);
}

void Effect::OperationEffect_DIMIAN(bool on) {
    SetRate(PS1, on ? kDustRate1 : 0.0f);
    SetRate(PS2, on ? kDustRate2 : 0.0f);
}

void Effect::OperationEffect_kuaiPao(bool on) {
    Switch(Effect_kuaiPao, on);
}
void Effect::OperationEffect_manPao(bool on) {
    Switch(Effect_manPao, on);
}
void Effect::OperationEffect_xuli(bool on) {
    Switch(Effect_xuli, on);
}
void Effect::OperationEffect_suduxian(bool on) {
    Switch(Effect_suduxian, on);
}
void Effect::OperationEffect_Luodi(bool on) {
    Switch(Effect_Luodi, on);
}

void Effect::OperationEffect_Xuanzhuan(bool on) {
    // Ending the spin is left to CloseAllEffect, which hides it and shows the model in the same
    // call, so the runner is not left invisible.
    if (!on) return;
    ShowModel(false);
    if (Effect_Xuanzhuan) Effect_Xuanzhuan->SetActive(true);
}

void Effect::OperationTrail(bool on) {
    if (TrailList_Hand.empty()) return;
    const engine::Ref<engine::GameObject>& first = TrailList_Hand.front();
    // The first trail stands for the whole list, so repeated calls with the same value end here
    // without touching the others.
    if (!first || first->activeSelf() == on) return;
    for (const auto& trail : TrailList_Hand)
        if (trail) trail->SetActive(on);
}

void Effect::CloseAllEffect() {
    OperationEffect_DIMIAN(false);
    ForceOff(Effect_kuaiPao);
    ForceOff(Effect_manPao);
    ForceOff(Effect_xuli);
    ForceOff(Effect_suduxian);
    ForceOff(Effect_Xuanzhuan);
    OperationEffect_Luodi(false);
    OperationTrail(false);
    ShowModel(true);
}

void Effect::RunSpeedEffect(float _currentSpeed, float /*_TopSpeed*/) {
    // A speed of exactly 7.0 takes the fast branch. Each branch sets all three effects, so
    // crossing the threshold leaves nothing of the other gait switched on.
    if (_currentSpeed < kFastRunSpeed) {
        OperationEffect_manPao(true);
        OperationEffect_kuaiPao(false);
        OperationEffect_DIMIAN(false);
    } else {
        OperationEffect_manPao(false);
        OperationEffect_DIMIAN(true);
        OperationEffect_kuaiPao(true);
    }
}

void Effect::ShowModel(bool visible) {
    // Only the renderer is switched, not its scene object. It is looked up on each call, so no
    // reference to a particular model is held.
    if (auto* model = gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>())
        model->SetEnabled(visible);
}

void Effect::Reflect(engine::FieldVisitor& v) {
    v.Field("Effect_DIMIAN", Effect_DIMIAN);
    v.Field("Effect_kuaiPao", Effect_kuaiPao);
    v.Field("Effect_manPao", Effect_manPao);
    v.Field("Effect_xuli", Effect_xuli);
    v.Field("Effect_suduxian", Effect_suduxian);
    v.Field("Effect_Xuanzhuan", Effect_Xuanzhuan);
    v.Field("Effect_Luodi", Effect_Luodi);
    v.Field("TrailList_Hand", TrailList_Hand);
}
