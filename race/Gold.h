#pragma once
// A gold coin on the track. It spins in place and is picked up by the first collider
// whose tag contains "Body": one gold into the saved total at once and one into the
// race's GuanqiaGoldNum, then the coin is gone.
#include "engine/core/Component.h"

class Gold : public engine::Component {
  public:
    // Spin about the coin's own up axis, degrees per second of scaled time.
    static constexpr float kSpinDegreesPerSecond = 50.0f;

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
