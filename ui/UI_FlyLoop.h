#pragma once
// One looping coin of UI_CoinFly's pool. While its object is active it covers a fifth
// of the remaining distance to the counter every frame (so it slows as it nears it and
// its speed follows the frame rate); within 1 unit of the counter it goes back to its
// start (local origin under the pool node) and hides, free for the next pick-up.
#include "engine/core/Component.h"

class UI_FlyLoop : public engine::Component {
  public:
    static constexpr float kArriveDistance = 1.0f;
    static constexpr float kStepFactor = 0.2f;

    void Update() override;
};
