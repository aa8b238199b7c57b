/*
 * Checks that a Slider keeps its value within its range, notifies only on a real change and keeps
 * the fill image in step. The clamp table covers single values, while the second test follows one
 * slider through a sequence in which each expectation depends on the calls before it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiScene.h"

using namespace engine;

namespace {

struct ClampCase {
    const char* name;
    float minValue, maxValue;
    float start;
    float set;
    float expected;
    friend void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }
};

class SliderClampTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(SliderClampTest, ValueStaysInRange) {
    const ClampCase& c = GetParam();
    ui_test::UiScene scene;
    auto* slider = scene.Widget("bar", {0, 0}, {600, 40})->AddComponent<Slider>();
    // The range comes first, so that start is not clamped to another range. In OtherRange the
    // value goes from 3 to the lower bound 2 when set to 1.
    slider->SetRange(c.minValue, c.maxValue);
    slider->SetValue(c.start);
    slider->SetValue(c.set);
    // An exact comparison: a clamped value must equal the bound itself, not come close to it.
    EXPECT_EQ(slider->value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, SliderClampTest,
                         ::testing::Values(ClampCase{"Inside", 0, 1, 0, 0.4f, 0.4f},
                                           ClampCase{"AboveMax", 0, 1, 0, 1.5f, 1},
                                           ClampCase{"BelowMin", 0, 1, 0.5f, -0.2f, 0},
                                           // A fill step that passes the end lands on it exactly.
                                           ClampCase{"StepPastTheEnd", 0, 1, 0.995f, 0.995f + 0.01f,
                                                     1},
                                           ClampCase{"OtherRange", 2, 5, 3, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SliderTest, ChangesNotifyAndMoveTheFill) {
    ui_test::UiScene scene;
    GameObject* bar = scene.Widget("bar", {0, 0}, {600, 40});
    auto* slider = bar->AddComponent<Slider>();
    auto* fill = scene.Widget("fill", bar->transform(), {0, 0}, {600, 40})->GetComponent<Image>();
    slider->fillImage = fill;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    slider->SetValue(0.25f);
    // Setting the same value again must not notify, so seen keeps a single 0.25.
    slider->SetValue(0.25f);
    slider->SetValue(3);
    slider->SetValue(2);  // clamps to the same 1: no change
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1}));
    EXPECT_EQ(fill->fillAmount, 1);

    // The value 1 still fits and stays, but the fill is its share of the new range: 1 / 4 = 0.25.
    slider->SetRange(0, 4);
    EXPECT_EQ(slider->value(), 1);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
    // Now 1 is too large. Narrowing the range clamps it to 0.5 and notifies, just as SetValue
    // would.
    slider->SetRange(0, 0.5f);
    EXPECT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(seen.back(), 0.5f);
}

}  // namespace
