/*
 * Runs two coin effects on children already in the scene. Start records where the burst coins
 * rest; Fly puts them back there and launches them from a coroutine. FlyLoop wakes an idle pool
 * coin or adds a new one. The recording has to come before the first burst, because a landed coin
 * stays at the target, hidden, until the next reset.
 */
#include "ui/UI_CoinFly.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "ui/GameSound.h"

ENGINE_REGISTER_COMPONENT(UI_CoinFly);

UI_CoinFly::~UI_CoinFly() {
    FlyInstance.Unpublish(this);
}

void UI_CoinFly::Reflect(engine::FieldVisitor& v) {
    v.Field("coinTarget", coinTarget);
    v.Field("fly", fly);
    v.Field("flyLoop", flyLoop);
}

void UI_CoinFly::Awake() {
    FlyInstance.Publish(this);
}

void UI_CoinFly::Start() {
    coinPos.clear();
    if (!fly) return;
    for (engine::Transform* coin : fly->children()) coinPos.push_back(coin->localPosition());
}

void UI_CoinFly::Fly() {
    ResetBurstCoins();
    StartCoroutine("FlyBurst", FlyBurst());
}

void UI_CoinFly::ResetBurstCoins() {
    if (!fly) return;
    const auto& coins = fly->children();
    // Stops at the shorter list: a child added after Start has no recorded place and keeps its
    // position.
    for (size_t i = 0; i < coins.size() && i < coinPos.size(); ++i)
        coins[i]->SetLocalPosition(coinPos[i]);
}

engine::Coroutine UI_CoinFly::FlyBurst() {
    for (int i = 0; i < kBurstCoins; ++i) {
        // Re-read each step: the nodes may change during the waits.
        if (fly && coinTarget && i < fly->childCount()) {
            engine::Transform* coin = fly->GetChild(i);
            coin->gameObject()->SetActive(true);
            // The landing callback runs half a second later, when the coin may be gone, so it
            // holds a Ref and tests it before hiding.
            engine::Tweens::Move(*coin, coinTarget->position(), kBurstFlightSeconds)
                .OnComplete([landed = engine::Ref<engine::GameObject>(coin->gameObject())] {
                    if (landed) landed->SetActive(false);
                    Sounds::CoinTick.Play();
                });
        }
        // A skipped slot waits too, which keeps the rhythm: the fifth coin leaves at about 4 × 0.2
        // = 0.8 s and lands near 1.3 s.
        co_await engine::Wait::Seconds(kBurstIntervalSeconds);
    }
}

void UI_CoinFly::FlyLoop() {
    if (!flyLoop) return;
    for (engine::Transform* coin : flyLoop->children()) {
        // Being inactive is what marks a coin as free, so its flight must end by deactivating it.
        if (!coin->gameObject()->activeSelf()) {
            coin->gameObject()->SetActive(true);
            return;
        }
    }
    // Every coin is in flight: the pool grows by one (Resources logs a missing template).
    engine::Instantiate(engine::Resources::Load<engine::Prefab>(kFlyCoinPath), flyLoop.get());
}
