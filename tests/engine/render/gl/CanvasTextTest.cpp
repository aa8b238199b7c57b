#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/GlyphSheet.h"
#include "engine/ui/Shadow.h"
#include "tests/engine/render/gl/CanvasSceneFixture.h"

using namespace engine;
using namespace canvas_test;

namespace {

const Rgba kInk{250, 210, 40, 255};

// Where ink lies among the drawable pixels: every pixel that is not background.
struct Ink {
    int count = 0;
    int strayOutside = 0;  // ink pixels outside the box
    int offColour = 0;     // pixels that are no blend of the text's colour and the background
    float centreX = 0, centreY = 0;
};

// box: the text's rectangle in drawable pixels (left, bottom, right, top).
Ink InkOf(const test::GlTestContext& gl, Rect box) {
    Ink ink;
    const std::vector<Rgba> pixels = gl.Pixels();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgba p = pixels[static_cast<size_t>(y) * kWidth + x];
            if (Near(p, kBackground, 8)) continue;
            ++ink.count;
            ink.centreX += static_cast<float>(x) + 0.5f;
            ink.centreY += static_cast<float>(y) + 0.5f;
            if (!box.Contains({x + 0.5f, y + 0.5f})) ++ink.strayOutside;
            // over black, a pixel covered by a share t of ink is t × the ink's colour
            const float t = static_cast<float>(p.r) / kInk.r;
            const Rgba blend{p.r, static_cast<uint8_t>(std::lround(t * kInk.g)),
                             static_cast<uint8_t>(std::lround(t * kInk.b)), 255};
            if (!Near(p, blend, 6)) ++ink.offColour;
        }
    if (ink.count) {
        ink.centreX /= static_cast<float>(ink.count);
        ink.centreY /= static_cast<float>(ink.count);
    }
    return ink;
}

struct AlignCase {
    const char* name;
    TextAnchor alignment;
    int column;  // 0 left, 1 centre, 2 right third of the box
    int row;     // 0 top, 1 middle, 2 bottom third
    friend void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }
};

class TextAlignmentTest : public ::testing::TestWithParam<AlignCase> {};

// The box spans drawable x 14..94 and y 46..146; a short word leaves room on all sides.
TEST_P(TextAlignmentTest, InkOfTheTextsColourSitsInsideItsRectWhereItIsAligned) {
    SPRINT_GL_CONTEXT_OR_SKIP(gl, kWidth, kHeight);
    CanvasScene scene;
    GameObject* label = scene.Label("label", "Hi", {0, 0}, {800, 1000}, kInk, 160);
    label->GetComponent<Text>()->alignment = GetParam().alignment;
    SceneRenderer previews;
    CanvasRenderer renderer(kFont, previews);
    DrawFrame(scene.world, renderer);
    const Ink ink = InkOf(gl, {{14, 46}, {94, 146}});
    ASSERT_GT(ink.count, 30) << "no text drawn";
    EXPECT_EQ(ink.strayOutside, 0);
    EXPECT_EQ(ink.offColour, 0);
    EXPECT_EQ(static_cast<int>((ink.centreX - 14) / (80.0f / 3)), GetParam().column)
        << "ink centre x " << ink.centreX;
    EXPECT_EQ(static_cast<int>((146 - ink.centreY) / (100.0f / 3)), GetParam().row)
        << "ink centre y " << ink.centreY;
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignmentTest,
                         ::testing::Values(AlignCase{"UpperLeft", TextAnchor::UpperLeft, 0, 0},
                                           AlignCase{"MiddleCenter", TextAnchor::MiddleCenter, 1,
                                                     1},
                                           AlignCase{"MiddleRight", TextAnchor::MiddleRight, 2, 1},
                                           AlignCase{"LowerCenter", TextAnchor::LowerCenter, 1, 2},
                                           AlignCase{"LowerRight", TextAnchor::LowerRight, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextWrapTest, WordsThatDoNotFitGoOnTheNextLineInsideTheRect) {
    SPRINT_GL_CONTEXT_OR_SKIP(gl, kWidth, kHeight);
    CanvasScene scene;
    scene.Label("label", "Hi Hi Hi Hi", {0, 0}, {500, 1200}, kInk, 120);
    SceneRenderer previews;
    CanvasRenderer renderer(kFont, previews);
    DrawFrame(scene.world, renderer);
    const Ink ink = InkOf(gl, {{29, 36}, {79, 156}});
    EXPECT_GT(ink.count, 60);
    EXPECT_EQ(ink.strayOutside, 0) << "a line ran out of the rect";
}

// Rows and columns of drawable pixels that hold ink.
struct InkSpan {
    int left = kWidth, right = -1, bottom = kHeight, top = -1;
};

InkSpan SpanOf(const test::GlTestContext& gl) {
    InkSpan span;
    const std::vector<Rgba> pixels = gl.Pixels();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!Near(pixels[static_cast<size_t>(y) * kWidth + x], kBackground, 8)) {
                span.left = std::min(span.left, x);
                span.right = std::max(span.right, x);
                span.bottom = std::min(span.bottom, y);
                span.top = std::max(span.top, y);
            }
    return span;
}

// A countdown on a button, 1000 × 300 at (0, 0) (drawable x 4..104, y 81..111), far too
// long for its size: best fit shrinks it onto one line that fills the width.
TEST(TextBestFitTest, ALongTextShrinksOntoOneLineInsideItsRect) {
    SPRINT_GL_CONTEXT_OR_SKIP(gl, kWidth, kHeight);
    CanvasScene scene;
    Text* label = scene.Label("label", "23 hours 59 minute", {0, 0}, {1000, 300}, kInk, 160)
                      ->GetComponent<Text>();
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 20;
    SceneRenderer previews;
    CanvasRenderer renderer(kFont, previews);
    DrawFrame(scene.world, renderer);
    const InkSpan span = SpanOf(gl);
    EXPECT_GE(span.left, 4);
    EXPECT_LE(span.right, 104);
    EXPECT_GT(span.right - span.left, 80) << "as large as the width allows";
    EXPECT_LT(span.top - span.bottom, 12) << "one line of about 9 pixels";
    EXPECT_EQ(InkOf(gl, {{4, 81}, {104, 111}}).strayOutside, 0);

    label->resizeTextForBestFit = false;
    DrawFrame(scene.world, renderer);
    EXPECT_GT(SpanOf(gl).top - SpanOf(gl).bottom, 30) << "without best fit it breaks into lines";
}

// Best fit never grows a text past its size, and stops shrinking at the least size.
TEST(TextBestFitTest, SizeStaysWithinFontSizeAndTheLeastSize) {
    SPRINT_GL_CONTEXT_OR_SKIP(gl, kWidth, kHeight);
    CanvasScene scene;
    Text* label = scene.Label("label", "Go", {0, 0}, {1000, 600}, kInk, 120)->GetComponent<Text>();
    SceneRenderer previews;
    CanvasRenderer renderer(kFont, previews);
    DrawFrame(scene.world, renderer);
    const std::vector<Rgba> plain = gl.Pixels();
    label->resizeTextForBestFit = true;
    DrawFrame(scene.world, renderer);
    EXPECT_TRUE(gl.Pixels() == plain) << "a text that fits keeps its size";

    // Too long for one line even at the least size: drawn at that size, broken.
    label->text = "Go Go Go Go Go Go Go Go Go Go Go Go";
    label->resizeTextMinSize = 60;
    DrawFrame(scene.world, renderer);
    const std::vector<Rgba> least = gl.Pixels();
    label->resizeTextForBestFit = false;
    label->fontSize = 60;
    DrawFrame(scene.world, renderer);
    EXPECT_TRUE(gl.Pixels() == least) << "at the least size it breaks as before";
    EXPECT_GT(SpanOf(gl).top - SpanOf(gl).bottom, 8) << "on more than one line";
}

// White text over a pale sky: a Shadow puts dark ink beside the glyphs, and a text
// faded out leaves no shadow behind.
TEST(TextShadowTest, AShadowDarkensBesideTheGlyphsAndFadesWithTheText) {
    SPRINT_GL_CONTEXT_OR_SKIP(gl, kWidth, kHeight);
    const Rgba sky{200, 240, 250, 255};
    CanvasScene scene;
    scene.Box("sky", {0, 0}, {1080, 1920}, sky);
    GameObject* object = scene.Label("label", "Me", {0, 0}, {800, 400}, {255, 255, 255, 255}, 200);
    SceneRenderer previews;
    CanvasRenderer renderer(kFont, previews);
    const auto darkPixels = [&gl] {
        int dark = 0;
        for (const Rgba& p : gl.Pixels()) dark += p.r + p.g + p.b < 300;
        return dark;
    };
    DrawFrame(scene.world, renderer);
    ASSERT_EQ(darkPixels(), 0);

    auto* shadow = object->AddComponent<Shadow>();
    shadow->effectColor = {0, 0, 0, 1};
    shadow->effectDistance = {20, -20};  // two drawable pixels right and down
    DrawFrame(scene.world, renderer);
    EXPECT_GT(darkPixels(), 20);

    object->GetComponent<Text>()->color.a = 0;
    DrawFrame(scene.world, renderer);
    for (const Rgba& p : gl.Pixels()) ASSERT_TRUE(Near(p, sky)) << p;
}

std::vector<Rgba> Drawn(const test::GlTestContext& gl, const std::string& text,
                        const std::string& font = kFont) {
    CanvasScene scene;
    scene.Label("label", text, {0, 0}, {900, 600}, kInk, 160);
    SceneRenderer previews;
    CanvasRenderer renderer(font, previews);
    DrawFrame(scene.world, renderer);
    return gl.Pixels();
}

// The font has no Chinese glyphs; they drop out and the rest is drawn as it would be
// alone. Malformed UTF-8 is no reason to stop either.
TEST(TextGlyphTest, CharactersTheFontLacksAreLeftOut) {
    SPRINT_GL_CONTEXT_OR_SKIP(gl, kWidth, kHeight);
    const std::vector<Rgba> plain = Drawn(gl, "Go");
    EXPECT_TRUE(Drawn(gl, "\xE8\xB7\x91G\xE6\xAD\xA5o") == plain) << "跑G步o";
    EXPECT_FALSE(Drawn(gl, "G\xFF\xC3o") == Drawn(gl, "G"))
        << "what follows malformed bytes is drawn";
}

// The game's font comes with its glyph sheet; a copy of the font alone makes every
// glyph itself. Both must draw the same text, pixel for pixel.
TEST(TextGlyphTest, TextFromTheGlyphSheetLooksAsTextMadeFromTheFont) {
    SPRINT_GL_CONTEXT_OR_SKIP(gl, kWidth, kHeight);
    ASSERT_TRUE(std::filesystem::exists(GlyphSheet::ListFileFor(kFont)));
    const std::filesystem::path alone = std::filesystem::temp_directory_path() /
                                        ("font-alone-" + std::to_string(::getpid()) + ".ttf");
    std::filesystem::copy_file(kFont, alone, std::filesystem::copy_options::overwrite_existing);
    const std::string text = "Level 12: Go!";
    const std::vector<Rgba> fromSheet = Drawn(gl, text);
    const std::vector<Rgba> fromFont = Drawn(gl, text, alone.string());
    std::filesystem::remove(alone);
    EXPECT_GT(std::count(fromSheet.begin(), fromSheet.end(), kInk), 30) << "no text drawn";
    EXPECT_TRUE(fromSheet == fromFont);
}

}  // namespace
