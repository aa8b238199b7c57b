// Text laid out with the game's font, headless: line breaks, alignment, best fit and
// characters the font lacks. Glyph rectangles are in pixels, y up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/render/frame/FontAtlas.h"
#include "engine/render/frame/TextLayout.h"
#include "tests/engine/render/frame/RecordingAtlas.h"

using engine::Rect;
using engine::TextAnchor;
using engine::TextLayout;

namespace {

const std::string kFont = SPRINT_ASSET_DIR "/Fonts/DejaVuSans-Bold.ttf";
constexpr float kEm = 40;  // pixels per em
const Rect kWide{{0, 0}, {4000, 400}};

class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(font.Load(kFont)); }

    std::vector<TextLayout::PlacedGlyph> Lay(const std::string& text, const Rect& box = kWide,
                                             TextAnchor alignment = TextAnchor::UpperLeft,
                                             float pixelsPerEm = kEm) {
        return TextLayout::Lay(font, text, pixelsPerEm, box, alignment);
    }
    // The rectangle holding every glyph.
    static Rect Ink(const std::vector<TextLayout::PlacedGlyph>& glyphs) {
        Rect ink{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (const auto& glyph : glyphs) {
            ink.min = glm::min(ink.min, glyph.rect.min);
            ink.max = glm::max(ink.max, glyph.rect.max);
        }
        return ink;
    }
    // Lines tell apart by their glyphs' tops, which differ within a line by less than
    // half a line's height.
    int Lines(const std::vector<TextLayout::PlacedGlyph>& glyphs, float pixelsPerEm = kEm) {
        std::vector<float> tops;
        for (const auto& glyph : glyphs) tops.push_back(glyph.rect.max.y);
        std::sort(tops.begin(), tops.end());
        const float gap = font.lineHeight() * pixelsPerEm * 0.5f;
        int lines = tops.empty() ? 0 : 1;
        for (size_t i = 1; i < tops.size(); ++i)
            if (tops[i] - tops[i - 1] > gap) ++lines;
        return lines;
    }
    float Width(const std::string& text) { return Ink(Lay(text)).size().x; }

    frame_test::RecordingAtlas atlas;
    engine::FontAtlas font{atlas};
};

TEST_F(TextLayoutTest, LinesBreakAtSpacesWhereTheNextWordWouldNotFit) {
    const float wordsOnOneLine = Width("one two three");
    const float firstTwo = Width("one two");
    const float widestWord = std::max({Width("one"), Width("two"), Width("three")});
    struct Case {
        std::string text;
        float boxWidth;
        int lines;
    };
    const Case cases[] = {
        {"one two three", wordsOnOneLine + kEm, 1},
        {"one two three", firstTwo + kEm * 0.2f, 2},
        {"one two three", widestWord + kEm * 0.2f, 3},
        {"one\ntwo", 4000, 2},                      // a newline always breaks
        {"one\n\ntwo", 4000, 2},                    // an empty line has no ink but keeps its place
        {"a incomprehensibilities b", kEm * 3, 3},  // a long word keeps a line of its own
    };
    for (const Case& c : cases) {
        const auto glyphs = Lay(c.text, Rect{{0, 0}, {c.boxWidth, 400}});
        EXPECT_EQ(Lines(glyphs), c.lines) << c.text << " in " << c.boxWidth;
    }
    const auto blank = Lay("one\n\ntwo", kWide);
    const auto packed = Lay("one\ntwo", kWide);
    EXPECT_LT(Ink(blank).min.y, Ink(packed).min.y) << "the empty line pushes the next one down";
}

TEST_F(TextLayoutTest, AWordTooWideIsNeitherCutNorSqueezed) {
    const Rect narrow{{0, 0}, {kEm * 2, 400}};
    const auto glyphs = Lay("incomprehensibilities", narrow);
    EXPECT_EQ(glyphs.size(), std::string("incomprehensibilities").size());
    EXPECT_FLOAT_EQ(Ink(glyphs).size().x, Width("incomprehensibilities"));
    EXPECT_GT(Ink(glyphs).max.x, narrow.max.x);
}

TEST_F(TextLayoutTest, EachAnchorPlacesTheBlockByItsColumnAndRow) {
    const Rect box{{100, 100}, {900, 500}};
    // Side bearings, and the distance pictures' margin beyond the ink.
    const float slack = kEm * 0.15f;
    std::vector<Rect> inks;
    for (int anchor = 0; anchor < 9; ++anchor) {
        const Rect ink = Ink(Lay("Ready\nGo", box, static_cast<TextAnchor>(anchor)));
        EXPECT_GE(ink.min.x, box.min.x - slack) << anchor;
        EXPECT_LE(ink.max.x, box.max.x + slack) << anchor;
        EXPECT_GE(ink.min.y, box.min.y - slack) << anchor;
        EXPECT_LE(ink.max.y, box.max.y + slack) << anchor;
        inks.push_back(ink);
    }
    for (int anchor = 0; anchor < 9; ++anchor) {
        const Rect& ink = inks[static_cast<size_t>(anchor)];
        const int column = anchor % 3, row = anchor / 3;
        // One column, one horizontal place; one row, one vertical place.
        EXPECT_FLOAT_EQ(ink.min.x, inks[static_cast<size_t>(column)].min.x) << anchor;
        EXPECT_FLOAT_EQ(ink.max.y, inks[static_cast<size_t>(row * 3)].max.y) << anchor;
        // Left, centre or right: that side of the ink on that side of the box.
        const float offBy[] = {ink.min.x - box.min.x, ink.center().x - box.center().x,
                               ink.max.x - box.max.x};
        EXPECT_NEAR(offBy[column], 0, slack) << anchor;
    }
    // Top, middle and bottom blocks step down by the same spare height.
    const float upper = inks[0].max.y, middle = inks[3].max.y, lower = inks[6].max.y;
    EXPECT_GT(upper, middle);
    EXPECT_NEAR(upper - middle, middle - lower, 1.0f);
    EXPECT_NEAR(lower - inks[6].size().y, box.min.y, kEm * 0.4f);
}

TEST_F(TextLayoutTest, BestFitIsTheLargestSizeThatNeedsNoBreakDownToTheFloor) {
    const Rect box{{0, 0}, {300, 200}};
    struct Case {
        std::string text;
        float asked;
        float floor;
    };
    const Case cases[] = {
        {"Hi", 40, 10},                   // fits as asked
        {"Treasure box opened", 80, 8},   // shrinks to fit the width
        {"A\nB\nC\nD\nE\nF", 80, 8},      // shrinks to fit the height
        {"Treasure box opened", 80, 60},  // the floor wins; Lay then breaks
    };
    for (const Case& c : cases) {
        const float size = TextLayout::BestFit(font, c.text, c.asked, c.floor, box);
        EXPECT_LE(size, c.asked) << c.text;
        EXPECT_GE(size, c.floor) << c.text;
        const int ownLines = static_cast<int>(std::count(c.text.begin(), c.text.end(), '\n')) + 1;
        const auto glyphs = Lay(c.text, box, TextAnchor::UpperLeft, size);
        if (size > c.floor) {
            EXPECT_EQ(Lines(glyphs, size), ownLines) << c.text;
            const float margin = size * 0.15f;  // the distance pictures' margin
            EXPECT_LE(Ink(glyphs).max.x, box.max.x + margin) << c.text;
            EXPECT_GE(Ink(glyphs).min.y, box.min.y - margin) << c.text;
        }
        if (size < c.asked) {
            // A little larger would not fit.
            const float larger = size * 1.05f;
            const auto big = Lay(c.text, box, TextAnchor::UpperLeft, larger);
            EXPECT_TRUE(Lines(big, larger) > ownLines || Ink(big).min.y < box.min.y) << c.text;
        }
    }
}

TEST_F(TextLayoutTest, CharactersTheFontLacksAndBlanksLeaveNoGlyph) {
    // U+10FFFD is private use, in no font of ours.
    const auto glyphs =
        Lay("A \xF4\x8F\xBF\xBD"
            "B");
    EXPECT_EQ(glyphs.size(), 2u);
    EXPECT_TRUE(Lay("   ").empty());
    EXPECT_TRUE(TextLayout::Lay(font, "A", 0, kWide, TextAnchor::UpperLeft).empty());
}

TEST_F(TextLayoutTest, WithoutAFontNothingIsLaidAndTheSizeStaysAsAsked) {
    frame_test::RecordingAtlas empty;
    engine::FontAtlas none(empty);
    EXPECT_TRUE(TextLayout::Lay(none, "Go", kEm, kWide, TextAnchor::UpperLeft).empty());
    EXPECT_EQ(TextLayout::BestFit(none, "Go", kEm, 1, Rect{{0, 0}, {1, 1}}), kEm);
}

}  // namespace
