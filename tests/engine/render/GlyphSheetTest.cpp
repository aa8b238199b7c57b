/*
 * Bakes glyph pictures from a real font into a list file and a picture sheet, loads them back and
 * compares them with what the font makes directly. The damage test breaks one thing in a good pair
 * of files and expects no sheet and one error. Where a test bakes first, it captures the log only
 * afterwards, so the lines it counts come from loading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FontFace.h"
#include "engine/render/GlyphSheet.h"
#include "tests/engine/prefs/PrefsTestDir.h"
#include "tests/engine/services/CapturedLog.h"

using namespace engine;
using prefs_test::ReadBytes;
using prefs_test::TempDir;
using prefs_test::WriteBytes;

namespace {

const std::string kFont = SPRINT_ASSET_DIR "/Fonts/DejaVuSans-Bold.ttf";

class GlyphSheetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        face_ = FontFace::Load(kFont);
        ASSERT_NE(face_, nullptr);
    }
    // Returns the path of the list; the sheet is written beside it as Font.glyphs.pgm. A failed
    // save is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
    // value, so the path comes back either way.
    std::string SavedSheet(std::u32string_view characters) {
        const std::string list = (dir_.path() / "Font.glyphs.json").string();
        std::string error;
        EXPECT_TRUE(GlyphSheet::Bake(*face_, characters).Save(list, &error)) << error;
        return list;
    }

    std::unique_ptr<FontFace> face_;
    TempDir dir_;
};

TEST_F(GlyphSheetTest, ASavedSheetGivesEachCharacterThePictureTheFontMakes) {
    const std::string list = SavedSheet(U"AgQ1 gÅ");
    const log_test::CapturedLog log;
    const std::optional<GlyphSheet> sheet = GlyphSheet::Load(list);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(log.Errors(), 0u);
    // The seven characters baked include a space and a second g. Five are left, in order of their
    // code points and not of the input.
    EXPECT_EQ(sheet->Characters(), (std::vector<char32_t>{U'1', U'A', U'Q', U'g', U'Å'}))
        << "no blank, no repeat";
    for (char32_t c : sheet->Characters()) {
        const int glyph = face_->GlyphIndex(c);
        EXPECT_EQ(sheet->Find(c, glyph), face_->MakePicture(glyph)) << static_cast<int>(c);
        // Find also takes the glyph index, so a sheet whose glyph numbers differ from the font's
        // gives nothing rather than a wrong picture.
        EXPECT_FALSE(sheet->Find(c, glyph + 1)) << "a picture made from another glyph";
    }
}

TEST_F(GlyphSheetTest, WithoutAListFileThereIsNoSheetAndNothingIsSaid) {
    const log_test::CapturedLog log;
    EXPECT_FALSE(GlyphSheet::Load((dir_.path() / "None.glyphs.json").string()));
    // Counts entries of every level, so not even a warning or a note is allowed.
    EXPECT_EQ(log->entries().size(), 0u);
}

TEST_F(GlyphSheetTest, ADamagedSheetIsOneErrorLineNamingItAndIsLeftUnused) {
    struct Damage {
        const char* what;
        std::function<void(const std::filesystem::path& list, const std::filesystem::path& sheet)>
            apply;
    };
    // Replaces the first match only. The text must occur in the file, because replace throws when
    // find has found nothing, so these cases depend on the exact spelling and spacing of the saved
    // list.
    const auto replace = [](const std::filesystem::path& file, const std::string& from,
                            const std::string& to) {
        std::string bytes = ReadBytes(file);
        bytes.replace(bytes.find(from), from.size(), to);
        WriteBytes(file, bytes);
    };
    // The last three cases edit the first two zeros in a row within a glyph's numbers: one drops a
    // number, the others move the glyph. 2147483647 is the largest 32-bit signed integer, so a
    // bounds check that added a width to it would overflow. P6 marks a colour image, not the grey
    // one a PGM holds.
    const Damage damages[] = {
        {"list not JSON", [](auto& list, auto&) { WriteBytes(list, "{\"glyphs\": ["); }},
        {"other picture size",
         [&](auto& list, auto&) { replace(list, "\"pictureEm\": 48", "\"pictureEm\": 32"); }},
        {"a picture size that is no number",
         [&](auto& list, auto&) { replace(list, "\"pictureEm\": 48", "\"pictureEm\": \"48\""); }},
        {"another sheet named",
         [&](auto& list, auto&) { replace(list, "Font.glyphs.pgm", "Other.glyphs.pgm"); }},
        {"sheet missing", [](auto&, auto& sheet) { std::filesystem::remove(sheet); }},
        {"sheet cut short",
         [](auto&, auto& sheet) { WriteBytes(sheet, ReadBytes(sheet).substr(0, 100)); }},
        {"sheet not a PGM", [](auto&, auto& sheet) { WriteBytes(sheet, "P6\n512 4\n255\n"); }},
        {"a glyph of seven numbers",
         [&](auto& list, auto&) { replace(list, ", 0, 0, ", ", 0, "); }},
        {"a glyph outside the sheet",
         [&](auto& list, auto&) { replace(list, ", 0, 0, ", ", 600, 0, "); }},
        {"a glyph at the end of the integers",
         [&](auto& list, auto&) { replace(list, ", 0, 0, ", ", 2147483647, 0, "); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // Bakes both files again each round, which undoes the damage of the round before.
        const std::filesystem::path list = SavedSheet(U"AB");
        damage.apply(list, dir_.path() / "Font.glyphs.pgm");
        const log_test::CapturedLog log;
        EXPECT_FALSE(GlyphSheet::Load(list.string()));
        ASSERT_EQ(log.Errors(), 1u);
        // The error must name the list even when the sheet is the damaged file.
        EXPECT_NE(log->entries().back().text.find("Font.glyphs.json"), std::string::npos)
            << log->entries().back().text;
    }
}

}  // namespace
