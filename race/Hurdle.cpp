/*
 * Turns a trigger contact into a knock. The collider is resolved to a runner, the runner's state
 * decides whether the contact counts, and if it does, hurdle and runner change within the same
 * call. The knock writes the runner's speed and states directly, then leaves the release to the
 * runner's own stop timer. The effect's timing stays here, in a coroutine.
 */
#include "race/Hurdle.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "flow/RunnerGameController.h"
#include "race/PlayerController.h"
#include "race/PlayerInfo.h"
#include "race/TrackTrigger.h"
#include "ui/GameSound.h"

ENGINE_REGISTER_COMPONENT(Hurdle);

namespace {
constexpr int kKnockEffectChild = 1;
}

void Hurdle::Start() {
    animator = gameObject()->GetComponent<engine::Animator>();
    engine::Transform* node = transform();
    // Needs at least two children; with fewer the reference stays null and a knock simply shows no
    // effect.
    Effect_LanGan = node->childCount() > kKnockEffectChild
                        ? node->GetChild(kKnockEffectChild)->gameObject()
                        : nullptr;
}

void Hurdle::OnTriggerEnter(engine::Collider& other) {
    PlayerController* runner = TrackTrigger::TaggedRunner(other);
    if (runner && IsVulnerable(*runner)) Knock(*runner);
}

bool Hurdle::IsVulnerable(const PlayerController& runner) {
    return runner.CurrentState == PlayerStates::Run ||
           (runner.CurrentState == PlayerStates::Jump && runner.isToHit);
}

void Hurdle::Knock(PlayerController& runner) {
    if (animator) animator->SetBool("Down", true);
    // No floor here: the runner's next slow-down lifts it back to speedInit.
    const RunnerGameController* game = RunnerGameController::Instance;
    if (game && game->playerInfo) runner.speed -= game->playerInfo->CollisionDeceleration;
    if (runner.playerAnimator) runner.playerAnimator->speed = 0.0f;
    // Saved before CurrentState is overwritten, because the stop timer restores this value; a
    // runner hit in mid-jump resumes the jump.
    runner.StopState = runner.CurrentState;
    runner.CurrentState = PlayerStates::Stop;
    // A knocked jump earns no boost after landing.
    runner.JumpType_AfterJump = JumpType::None;
    runner.TimeOutFunction();
    // Placed before the coroutine switches it on, so a hidden effect appears in the right lane.
    ShowKnockAt(runner);
    StartCoroutine("PlayEffect_LanGan", PlayEffect_LanGan());
    (runner.PlayerType == PlayerType::Player ? Sounds::HurdleHit : Sounds::HurdleHitAway).Play();
}

void Hurdle::ShowKnockAt(const PlayerController& runner) {
    if (!Effect_LanGan) return;
    // The bar spans every lane: the puff goes up in the lane of the runner who hit it.
    engine::Transform* effect = Effect_LanGan->transform();
    engine::Vector3 at = effect->position();
    // Only x follows the runner; height and depth stay as set in the scene.
    at.x = runner.transform()->position().x;
    effect->SetPosition(at);
}

engine::Coroutine Hurdle::PlayEffect_LanGan() {
    if (Effect_LanGan) Effect_LanGan->SetActive(true);
    co_await engine::Wait::Seconds(kKnockEffectSeconds);
    if (Effect_LanGan) Effect_LanGan->SetActive(false);
}

void Hurdle::Reflect(engine::FieldVisitor& v) {
    v.Field("animator", animator);
    v.Field("Effect_LanGan", Effect_LanGan);
}
