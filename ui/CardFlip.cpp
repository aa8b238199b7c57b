/*
 * Watches the front picture and, when it goes from hidden to shown, restarts a clock that drives
 * the card's x scale through |cos(π × progress)|.
 */
#include "ui/CardFlip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(CardFlip);

void CardFlip::Reflect(engine::FieldVisitor& v) {
    v.Field("front", front);
    v.Field("flipBack", flipBack);
}

void CardFlip::Awake() {
    // Show multiplies this resting scale, not the current one, so the narrowing never accumulates.
    scaleAtRest_ = transform()->localScale();
}

void CardFlip::Update() {
    const bool frontUp = front && front->activeSelf();
    if (frontUp && !frontWasUp_) elapsed_ = 0;
    frontWasUp_ = frontUp;
    if (!turning()) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    Show(std::min(1.0f, elapsed_ / kSeconds));
}

// Jumps to the end, so a card disabled mid-turn is not left narrow.
void CardFlip::OnDisable() {
    elapsed_ = kSeconds;
    Show(1);
}

void CardFlip::Show(float progress) {
    // The card's width as seen while it turns about its upright axis.
    const float width = std::abs(std::cos(std::numbers::pi_v<float> * progress));
    transform()->SetLocalScale({scaleAtRest_.x * width, scaleAtRest_.y, scaleAtRest_.z});
    if (flipBack) flipBack->SetActive(progress < 0.5f);
}
