#pragma once
// A particle emitter. Headless builds keep only its settings and playing state; the
// windowed renderer simulates and draws the particles.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class FieldVisitor;

class ParticleSystem : public Component {
  public:
    struct EmissionModule {
        float rateOverTime = 10;     // particles per second
        float rateOverDistance = 0;  // particles per world unit the emitter moves
        void Reflect(FieldVisitor& v);
    };

    EmissionModule emission;
    Color startColor;
    float startLifetime = 1;  // seconds
    bool playOnAwake = true;  // plays whenever the emitter is enabled or shown

    // Play has effect only while the emitter is enabled and its object active;
    // disabling, hiding or Stop ends emission.
    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override { Stop(); }

  private:
    bool playing_ = false;
};

}  // namespace engine
