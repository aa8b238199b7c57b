#pragma once
// A widget the player can operate. A non-interactable one still takes the pointer's
// hit through its graphic (it blocks what lies below) but does not act on it.
//
// It also answers the finger, as players expect of a phone game: it sinks a little
// while pressed, a non-interactable one is drawn dimmed (CanvasDrawList tints it and
// everything under it) and shakes when tapped. The answer moves the node only for
// the moment it lasts, on real time (a paused race still answers), and puts it back
// exactly; hit testing follows the node, so a press keeps landing on the widget.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class Selectable : public Component {
  public:
    static constexpr float kPressedScale = 0.93f;
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kShakeWidth = 14;  // the node's local units
    static constexpr float kShakeHertz = 18;
    // What a non-interactable widget's colours are multiplied by.
    static constexpr Color kDisabledTint{0.5f, 0.5f, 0.52f, 0.8f};

    bool interactable = true;

    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    bool pressed() const { return pressed_; }
    bool shaking() const { return shakeLeft_ > 0; }
    void Reflect(FieldVisitor& visitor) override;

    void Update() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

  protected:
    // Shakes the widget: the answer to a tap it refuses.
    void Refuse();

  private:
    void Release();
    void StopShake();

    bool pressed_ = false;
    Vector3 scaleAtRest_{1, 1, 1};
    float shakeLeft_ = 0;
    Vector3 positionAtRest_{0, 0, 0};
};

}  // namespace engine
