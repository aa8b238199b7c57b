/*
 * Each Update passes the bar and its target to UI_Level::FillStep, then checks the indicator's
 * height. ExpUp changes only the target, so the bar itself moves in Update.
 */
#include "ui/UI_ExpUp.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ui/UI_Level.h"

ENGINE_REGISTER_COMPONENT(UI_ExpUp);

UI_ExpUp::~UI_ExpUp() {
    ExpInstance.Unpublish(this);
}

void UI_ExpUp::Reflect(engine::FieldVisitor& v) {
    v.Field("slider", slider);
    v.Field("upRec", upRec);
}

void UI_ExpUp::Awake() {
    ExpInstance.Publish(this);
}

void UI_ExpUp::ExpUp() {
    tpValue += kTargetStep;
}

void UI_ExpUp::Update() {
    if (slider) UI_Level::FillStep(*slider, tpValue);
    Bob();
}

void UI_ExpUp::Bob() {
    if (!upRec) return;
    const float y = upRec->anchoredPosition().y;
    // Between 1 and 9 no new tween starts and a running one carries on: a single lift from 0.5
    // ends at 10.5, above 9, which triggers the descent.
    if (y < kBobLow) {
        engine::Tweens::LocalMoveYRelative(*upRec, kBobDistance, kBobSeconds);
    } else if (y > kBobHigh) {
        engine::Tweens::LocalMoveYRelative(*upRec, -kBobDistance, kBobSeconds);
    }
}
