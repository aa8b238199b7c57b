/*
 * Loads fonts with one damaged block each and checks that FontFace either refuses them with a
 * single error or still measures and draws every printable ASCII character. The damaged bytes come
 * from DamagedFont, are written to a temporary file and loaded from there, as a real font would
 * be. A last test loads the undamaged font, so that checks too strict for it would be noticed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/FontFace.h"
#include "tests/engine/prefs/PrefsTestDir.h"
#include "tests/engine/render/DamagedFont.h"
#include "tests/engine/services/CapturedLog.h"

using namespace engine;
using namespace font_test;

namespace {

struct Damage {
    const char* table;
    Fill fill;
    std::uint32_t seed;
};

// Builds names such as kernNoise7; the seed is added only for noise, where it tells cases apart.
// The order of fills must match the Fill enum, whose value is the index.
std::string Name(const Damage& d) {
    const char* fills[] = {"Zeros", "Ones", "Noise"};
    std::string name = std::string(d.table) + fills[static_cast<int>(d.fill)] +
                       (d.fill == Fill::Noise ? std::to_string(d.seed) : "");
    for (char& c : name)
        if (c == '/' || c == ' ') c = '_';
    return name;
}

void PrintTo(const Damage& d, std::ostream* os) {
    *os << Name(d);
}

class DamagedFontTest : public ::testing::TestWithParam<Damage> {};

// Whatever the block holds, the font is refused in one line naming it, or every
// printable character is measured and drawn from it without reading outside the file.
TEST_P(DamagedFontTest, IsRefusedInOneLineOrReadsOnlyInsideItself) {
    const prefs_test::TempDir dir;
    const std::string file = (dir.path() / "Damaged.ttf").string();
    prefs_test::WriteBytes(file, DamagedFont(GetParam().table, GetParam().fill, GetParam().seed));
    const log_test::CapturedLog log;
    const std::unique_ptr<FontFace> face = FontFace::Load(file);
    if (!face) {
        const std::vector<std::string> errors = log->Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
        return;
    }
    EXPECT_NE(std::string(GetParam().table), "cmap") << "a damaged character map is refused";
    int previous = 0;
    for (char32_t c = U' '; c <= U'~'; ++c) {
        const int glyph = face->GlyphIndex(c);
        // A NaN or an infinity in either number makes the sum non-finite, so one check covers
        // both.
        EXPECT_TRUE(std::isfinite(face->Advance(glyph) + face->Kerning(previous, glyph)));
        // A glyph may have no picture; if there is one, it must hold exactly one distance per
        // pixel.
        if (const auto picture = face->MakePicture(glyph)) {
            EXPECT_EQ(picture->distance.size(),
                      static_cast<size_t>(picture->width) * picture->height);
        }
        previous = glyph;
    }
}

std::vector<Damage> EveryTableEveryFill() {
    std::vector<Damage> all;
    for (const char* table :
         {"cmap", "glyf", "loca", "hmtx", "hhea", "head", "maxp", "kern", "GPOS"}) {
        all.push_back({table, Fill::Zeros, 0});
        all.push_back({table, Fill::Ones, 0});
        // Seeds must not be 0: xorshift would stay at 0 and repeat the Zeros case. Nine tables
        // with five fills each make 45 cases.
        for (std::uint32_t seed : {1u, 7u, 42u}) all.push_back({table, Fill::Noise, seed});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Blocks, DamagedFontTest, ::testing::ValuesIn(EveryTableEveryFill()),
                         [](const auto& info) { return Name(info.param); });

TEST(FontFaceTest, TheShippedFontPassesEveryCheck) {
    const log_test::CapturedLog log;
    const std::unique_ptr<FontFace> face = FontFace::Load(kShippedFont);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(log.Errors(), 0u);
    // Glyph 0 is what a font shows for characters it lacks, so any other index means that A was
    // found.
    EXPECT_NE(face->GlyphIndex(U'A'), 0);
    EXPECT_TRUE(face->MakePicture(face->GlyphIndex(U'A')).has_value());
}

}  // namespace
