#pragma once
// The "GO!" that tells the player the race has begun: the moment GameStart turns true
// the cue pops up large, settles, and fades away within kSeconds of real time. It
// never takes the pointer, so the jump button works through it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class GoCue : public engine::Component {
  public:
    static constexpr float kSeconds = 0.9f;
    static constexpr float kPopSeconds = 0.15f;
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr float kPopScale = 1.8f;

    // Shown only while it plays; a CanvasGroup on it carries the fade.
    engine::Ref<engine::GameObject> cue;

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;

  private:
    void Play(float elapsed);

    bool raceWasOn_ = false;
    float elapsed_ = kSeconds;
};
