/*
 * Moves one coin of the pool towards the counter that UI_CoinFly publishes and parks it, with a
 * tick, once it arrives.
 */
#include "ui/UI_FlyLoop.h"

#include <glm/glm.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/GameSound.h"
#include "ui/UI_CoinFly.h"

ENGINE_REGISTER_COMPONENT(UI_FlyLoop);

void UI_FlyLoop::Update() {
    const UI_CoinFly* coins = UI_CoinFly::FlyInstance;
    if (!coins || !coins->coinTarget) return;
    const engine::Vector3 here = transform()->position();
    const engine::Vector3 target = coins->coinTarget->position();
    if (glm::distance(here, target) < kArriveDistance) {
        transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
        gameObject()->SetActive(false);
        Sounds::CoinTick.Play();
        return;
    }
    // From 10 units away the coin is 8 away after one frame, then 6.4, and first under 1 after
    // eleven.
    transform()->SetPosition(glm::mix(here, target, kStepFactor));
}
