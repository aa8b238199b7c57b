#pragma once
// A second fill bar with a bobbing indicator. Nothing in the game raises its target
// (ExpUp is there for a scene to bind), so normally only the indicator moves: while
// its anchored y is below 1 a tween lifts it by 10 over 0.5 s, while above 9 one
// lowers it by 10; one such tween starts on every frame the test holds, so a few
// overlap at each turn and the swing depends on the frame rate. Published in
// ExpInstance from its creation step until it is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Published.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Slider;
}  // namespace engine

class UI_ExpUp : public engine::Component {
  public:
    static inline engine::Published<UI_ExpUp> ExpInstance;
    static constexpr float kTargetStep = 0.2f;
    static constexpr float kBobLow = 1.0f;
    static constexpr float kBobHigh = 9.0f;
    static constexpr float kBobDistance = 10.0f;
    static constexpr float kBobSeconds = 0.5f;

    // Range 0 to 1.
    engine::Ref<engine::Slider> slider;
    // The indicator's rectangle.
    engine::Ref<engine::RectTransform> upRec;

  private:
    float tpValue = 0.0f;

  public:
    ~UI_ExpUp() override;
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    // Raises the fill target by a fifth.
    void ExpUp();

  private:
    void Bob();
};
