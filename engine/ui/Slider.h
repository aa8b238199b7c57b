#pragma once
// A bar showing a value within a range. The value is clamped on every set, so a step
// that would pass the maximum lands on it exactly. Display only: the pointer does not
// move it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Image;

class Slider : public Component {
  public:
    // Its fillAmount follows the value's place in the range.
    Ref<Image> fillImage;
    // Fired with the new value when a set changes it.
    UIEvent<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    float value() const { return value_; }
    void SetValue(float value);
    // A maximum below the minimum is raised to it; the value is clamped to the new range.
    void SetRange(float minValue, float maxValue);
    // 0 at the minimum, 1 at the maximum; 0 for an empty range.
    float normalizedValue() const;

    void Reflect(FieldVisitor& visitor) override;

  private:
    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
};

}  // namespace engine
