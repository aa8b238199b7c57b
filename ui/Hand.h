#pragma once
// Makes a hint picture pulse in size on real time, so that it keeps pulsing while the
// race is paused (time scale 0): scale = minScale + (maxScale - minScale) ×
// (sin(2π × rate × t) + 1) / 2, with t the real seconds since start-up.
#include "engine/core/Component.h"

class Hand : public engine::Component {
  public:
    // Pulses per second.
    float rate = 0.5f;
    float maxScale = 1.2f;
    float minScale = 0.8f;

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;
};
