/*
 * Spins a coin every frame and, when a body collider touches it, credits one gold to the coin
 * display and one to the race before destroying itself. Each receiver is skipped when it does not
 * exist.
 */
#include "race/Gold.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "flow/RunnerGameController.h"
#include "race/TrackTrigger.h"
#include "ui/UI_Coin.h"

ENGINE_REGISTER_COMPONENT(Gold);

void Gold::Update() {
    const float degrees = kSpinDegreesPerSecond * engine::Time::deltaTime();
    const engine::Quaternion spin =
        glm::angleAxis(glm::radians(degrees), engine::Vector3(0.0f, 1.0f, 0.0f));
    // Multiplying on the right turns the coin about its own axis, even when it is tilted. A frame
    // of 0.02 seconds adds 50 × 0.02 = 1 degree.
    transform()->SetLocalRotation(transform()->localRotation() * spin);
}

void Gold::OnTriggerEnter(engine::Collider& other) {
    if (!TrackTrigger::TagContains(other, TrackTrigger::kBodyTag)) return;
    if (UI_Coin::CoinInstance) UI_Coin::CoinInstance->AddCoin(1, true);
    if (RunnerGameController::Instance) RunnerGameController::Instance->GuanqiaGoldNum += 1;
    // Destroyed at once for every later report, so a coin pays only once.
    gameObject()->world().Destroy(gameObject());
}
