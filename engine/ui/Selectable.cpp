/*
 * Answers a press by scaling the node and a refusal by shaking it; each saves the rest value at
 * its start and restores it at its end or on disable.
 */
#include "engine/ui/Selectable.h"

#include <cmath>
#include <numbers>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Selectable);

void Selectable::Reflect(FieldVisitor& visitor) {
    visitor.Field("interactable", interactable);
}

void Selectable::OnPointerDown(PointerEventData&) {
    // A repeated press would save the shrunken scale as the rest scale.
    if (pressed_ || !IsInteractable()) return;
    pressed_ = true;
    scaleAtRest_ = transform()->localScale();
    transform()->SetLocalScale(scaleAtRest_ * kPressedScale);
}

void Selectable::OnPointerUp(PointerEventData&) {
    Release();
}

void Selectable::OnDisable() {
    Release();
    if (shaking()) StopShake();
}

void Selectable::Release() {
    if (!pressed_) return;
    pressed_ = false;
    transform()->SetLocalScale(scaleAtRest_);
}

void Selectable::Refuse() {
    // A repeat during a shake restarts the timer only, because the current position includes the
    // swing.
    if (!shaking()) positionAtRest_ = transform()->localPosition();
    shakeLeft_ = kShakeSeconds;
}

void Selectable::Update() {
    if (!shaking()) return;
    shakeLeft_ -= Time::unscaledDeltaTime();
    if (shakeLeft_ <= 0) {
        StopShake();
        return;
    }
    // A quick side-to-side that dies away.
    const float elapsed = kShakeSeconds - shakeLeft_;
    // With 0.15 s left the amplitude is 7 units and the sine about -0.95, giving roughly -6.7.
    const float swing = std::sin(2 * std::numbers::pi_v<float> * kShakeHertz * elapsed) *
                        kShakeWidth * (shakeLeft_ / kShakeSeconds);
    transform()->SetLocalPosition(positionAtRest_ + Vector3(swing, 0, 0));
}

void Selectable::StopShake() {
    shakeLeft_ = 0;
    transform()->SetLocalPosition(positionAtRest_);
}

}  // namespace engine
