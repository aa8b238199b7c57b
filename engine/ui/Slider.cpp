/*
 * Keeps value, range and fill image in step by sending every change through SetValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider);

void Slider::SetValue(float value) {
    const float clamped = std::min(std::max(value, minValue_), maxValue_);
    const bool changed = clamped != value_;
    value_ = clamped;
    // Refreshed even for an unchanged value, since a new range moves its place: 5 fills 0.5 of
    // 0..10 but 0.25 of 0..20.
    if (fillImage) fillImage->fillAmount = normalizedValue();
    if (changed) onValueChanged.Invoke(value_);
}

void Slider::SetRange(float minValue, float maxValue) {
    minValue_ = minValue;
    maxValue_ = std::max(minValue, maxValue);
    SetValue(value_);
}

float Slider::normalizedValue() const {
    const float span = maxValue_ - minValue_;
    return span > 0 ? (value_ - minValue_) / span : 0;
}

void Slider::Reflect(FieldVisitor& visitor) {
    float low = minValue_;
    float high = maxValue_;
    float value = value_;
    visitor.Field("minValue", low);
    visitor.Field("maxValue", high);
    visitor.Field("value", value);
    visitor.Field("fillImage", fillImage);
    // Range before value: under the old 0..1 range a loaded value of 5 would be clamped to 1.
    SetRange(low, high);
    SetValue(value);
}

}  // namespace engine
