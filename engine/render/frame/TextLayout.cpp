/*
 * Turns UTF-8 text into lines of glyphs and places them as rectangles in a box. Breaking and
 * measuring work in ems, so they do not depend on the text size; pixels enter only in BestFit and
 * Lay. BestFit measures the lines at unlimited width to choose a size, which a caller can then
 * pass to Lay.
 */
#include "engine/render/frame/TextLayout.h"

#include <algorithm>
#include <limits>

#include "engine/services/Utf8.h"

namespace engine {
namespace {

using Run = std::vector<const FontAtlas::Glyph*>;

// Kerning counts only between neighbours, not after the last glyph. Lay moves its pen by the same
// sums, so the two must stay in step for lines to align.
float Width(FontAtlas& font, const Run& run) {
    float width = 0;
    for (size_t i = 0; i < run.size(); ++i) {
        width += run[i]->advance;
        if (i + 1 < run.size()) width += font.Kerning(*run[i], *run[i + 1]);
    }
    return width;
}

// Lines of glyphs, broken greedily at spaces to fit `width` ems.
std::vector<Run> BreakLines(FontAtlas& font, const std::vector<char32_t>& text, float width) {
    const FontAtlas::Glyph* space = font.Find(U' ');
    // Starting with one line keeps lines.back() valid, and empty text still gives one empty line.
    std::vector<Run> lines(1);
    Run word;
    const auto placeWord = [&] {
        Run trial = lines.back();
        if (!trial.empty() && space) trial.push_back(space);
        trial.insert(trial.end(), word.begin(), word.end());
        // An empty line takes a word of any width. Otherwise, at a width of 5 ems, a line of 3, a
        // space of 0.25 and a word of 2 make 5.25, so the word starts a new line.
        if (!lines.back().empty() && Width(font, trial) > width)
            lines.push_back(word);
        else
            lines.back() = std::move(trial);
        word.clear();
    };
    for (const char32_t c : text) {
        // The pending word is placed before the newline opens the next line; two newlines in a row
        // leave an empty line between.
        if (c == U' ' || c == U'\n') {
            placeWord();
            if (c == U'\n') lines.emplace_back();
        } else if (const FontAtlas::Glyph* glyph = font.Find(c)) {
            word.push_back(glyph);
        }
    }
    // The last word has no separator after it to place it.
    placeWord();
    return lines;
}

}  // namespace

float TextLayout::BestFit(FontAtlas& font, std::string_view utf8, float pixelsPerEm,
                          float minPixelsPerEm, const Rect& box) {
    if (!font.loaded()) return pixelsPerEm;
    const std::vector<Run> lines =
        BreakLines(font, DecodeUtf8(utf8), std::numeric_limits<float>::infinity());
    float widest = 0;
    for (const Run& line : lines) widest = std::max(widest, Width(font, line));
    const float tall = font.lineHeight() * static_cast<float>(lines.size());
    // A hair under the exact fit, so that rounding never breaks the widest line.
    constexpr float kSlack = 0.999f;
    float size = pixelsPerEm;
    // A widest line of 20 ems in a box 400 pixels wide allows 400 / 20 * 0.999 = 19.98 pixels per
    // em.
    if (widest > 0) size = std::min(size, box.size().x / widest * kSlack);
    if (tall > 0) size = std::min(size, box.size().y / tall * kSlack);
    // The inner minimum keeps a floor larger than the requested size from enlarging the text.
    return std::max(size, std::min(minPixelsPerEm, pixelsPerEm));
}

std::vector<TextLayout::PlacedGlyph> TextLayout::Lay(FontAtlas& font, std::string_view utf8,
                                                     float pixelsPerEm, const Rect& box,
                                                     TextAnchor alignment) {
    std::vector<PlacedGlyph> placed;
    if (!font.loaded() || pixelsPerEm <= 0) return placed;
    const std::vector<Run> lines = BreakLines(font, DecodeUtf8(utf8), box.size().x / pixelsPerEm);
    // The anchors are read as a grid of three per row: value 5 gives column 2 and row 1, right and
    // middle.
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // top, middle, bottom
    const float lineHeight = font.lineHeight() * pixelsPerEm;
    // Negative when the lines are taller than the box; the block then sticks out at the side away
    // from its anchor, or at both sides when in the middle.
    const float spare = box.size().y - lineHeight * static_cast<float>(lines.size());
    float baseline =
        box.max.y - spare * 0.5f * static_cast<float>(row) - font.ascent() * pixelsPerEm;
    for (const Run& line : lines) {
        float pen = box.min.x + (box.size().x - Width(font, line) * pixelsPerEm) * 0.5f *
                                    static_cast<float>(column);
        for (size_t i = 0; i < line.size(); ++i) {
            const FontAtlas::Glyph& glyph = *line[i];
            // A glyph without a picture places nothing but still moves the pen.
            if (glyph.picture) {
                const Vector2 topLeft = Vector2(pen, baseline) + glyph.offset * pixelsPerEm;
                const Vector2 size = glyph.size * pixelsPerEm;
                placed.push_back(
                    {{{topLeft.x, topLeft.y - size.y}, {topLeft.x + size.x, topLeft.y}},
                     *glyph.picture});
            }
            pen += glyph.advance * pixelsPerEm;
            if (i + 1 < line.size()) pen += font.Kerning(glyph, *line[i + 1]) * pixelsPerEm;
        }
        baseline -= lineHeight;
    }
    return placed;
}

}  // namespace engine
