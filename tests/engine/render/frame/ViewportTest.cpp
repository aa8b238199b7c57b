/*
 * Checks FitViewport against hand-worked results for a 1080 × 1920 screen, one drawable size per
 * case, comparing position and size field by field.
 */
#include <gtest/gtest.h>

#include "engine/render/frame/Viewport.h"

namespace {

struct FitCase {
    const char* name;
    int drawableWidth, drawableHeight;
    engine::Viewport expected;
};

class FitViewportTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitViewportTest, LargestCentredRectOfTheScreensAspect) {
    const FitCase& c = GetParam();
    const engine::Viewport fit = engine::FitViewport(c.drawableWidth, c.drawableHeight, 1080, 1920);
    EXPECT_EQ(fit.x, c.expected.x);
    EXPECT_EQ(fit.y, c.expected.y);
    EXPECT_EQ(fit.width, c.expected.width);
    EXPECT_EQ(fit.height, c.expected.height);
}

// Sizes and bars round down: 960 × 540 gives a width of 540 * 1080 / 1920 = 303.75, so 303, and x
// = (960 - 303) / 2 = 328. At 541 wide the spare pixel halves to 0, so x stays 0.
INSTANTIATE_TEST_SUITE_P(
    Drawables, FitViewportTest,
    ::testing::Values(FitCase{"ExactAspect", 540, 960, {0, 0, 540, 960}},
                      FitCase{"HighDpiExact", 1080, 1920, {0, 0, 1080, 1920}},
                      FitCase{"LandscapeBarsLeftAndRight", 960, 540, {328, 0, 303, 540}},
                      FitCase{"TallBarsTopAndBottom", 540, 1200, {0, 120, 540, 960}},
                      FitCase{"OddPixelLeftOver", 541, 960, {0, 0, 540, 960}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
