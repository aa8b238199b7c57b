#pragma once
// Coins that fly to the counter. Published in FlyInstance from its creation step
// until it is destroyed.
//
// The burst (Fly): the first five children of `fly` are shown one by one, 0.2 s of
// game time apart, each tweened in world space over 0.5 s to where `coinTarget` is
// when it is launched, and hidden when it lands so that coins do not pile up on the
// counter. A new burst puts every burst coin back at its starting place at once and
// runs beside one still going.
//
// The looping coins (FlyLoop): a pool of children of `flyLoop`, each with a
// UI_FlyLoop that flies it home and frees it. The first free coin is reused; when
// every coin is in flight a new one is made from the template "Daoju/FlyCoin" and
// stays in the pool for good.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Published.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class UI_CoinFly : public engine::Component {
  public:
    static inline engine::Published<UI_CoinFly> FlyInstance;
    static constexpr int kBurstCoins = 5;
    static constexpr float kBurstFlightSeconds = 0.5f;
    static constexpr float kBurstIntervalSeconds = 0.2f;
    static constexpr std::string_view kFlyCoinPath = "Daoju/FlyCoin";

    // Where every coin flies to: the counter.
    engine::Ref<engine::Transform> coinTarget;
    // Its children are the burst coins; at least five.
    engine::Ref<engine::Transform> fly;
    // Its children are the pool of looping coins; a coin starts at its local origin.
    engine::Ref<engine::Transform> flyLoop;

  private:
    // Starting local position of each child of `fly`, in child order, taken at scene start.
    std::vector<engine::Vector3> coinPos;

  public:
    ~UI_CoinFly() override;
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    // Launches the five-coin burst.
    void Fly();
    // Launches one looping coin.
    void FlyLoop();

  private:
    engine::Coroutine FlyBurst();
    void ResetBurstCoins();
};
