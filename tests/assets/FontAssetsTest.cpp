// The committed glyph sheet (written by tools/glyphbake) is what the committed font
// makes, and it holds every character the game's texts are likely to need at launch:
// printable ASCII and each character that a text of the race scene shows.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/FontFace.h"
#include "engine/render/GlyphSheet.h"
#include "engine/resources/JsonFile.h"

namespace {

const std::string kFont = SPRINT_ASSET_DIR "/Fonts/DejaVuSans-Bold.ttf";

TEST(FontAssetsTest, TheGlyphSheetHoldsTheFontsOwnPicturesOfEveryCharacterTheTextsUse) {
    const auto face = engine::FontFace::Load(kFont);
    ASSERT_NE(face, nullptr);
    const std::optional<engine::GlyphSheet> sheet =
        engine::GlyphSheet::Load(engine::GlyphSheet::ListFileFor(kFont));
    ASSERT_TRUE(sheet) << "run tools/glyphbake";
    const std::vector<char32_t> baked = sheet->Characters();
    for (char32_t c : baked) {
        const int glyph = face->GlyphIndex(c);
        EXPECT_EQ(sheet->Find(c, glyph), face->MakePicture(glyph))
            << "U+" << std::hex << static_cast<int>(c) << " is stale: run tools/glyphbake";
    }

    const auto scene = engine::JsonFile::Read(SPRINT_ASSET_DIR "/Scenes/Race.json");
    ASSERT_TRUE(scene);
    const std::u32string wanted = engine::GlyphSheet::CharactersFor(*scene);
    const std::set<char32_t> have(baked.begin(), baked.end());
    for (char32_t c : wanted) {
        const int glyph = face->GlyphIndex(c);
        if (glyph == 0 || !face->MakePicture(glyph)) continue;  // lacked, or blank
        EXPECT_TRUE(have.count(c))
            << "U+" << std::hex << static_cast<int>(c) << " is not baked: run tools/glyphbake";
    }
}

}  // namespace
