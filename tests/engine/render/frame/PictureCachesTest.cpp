// The font's glyphs and the sprites go into the atlas once each, however often they are
// drawn; what cannot be had is remembered as missing.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/frame/FontAtlas.h"
#include "engine/render/frame/SpriteCache.h"
#include "engine/resources/Sprite.h"
#include "tests/engine/render/frame/RecordingAtlas.h"
#include "tests/engine/services/CapturedLog.h"

namespace {

// The macros must expand to string literals, since they are joined to the path at compile time.
const std::string kFont = SPRINT_ASSET_DIR "/Fonts/DejaVuSans-Bold.ttf";
const std::string kSprites = SPRINT_TEST_FIXTURES "/resources/sprites/";

TEST(FontAtlasTest, EachCharactersPictureIsAddedOnceAndBlanksAddNone) {
    frame_test::RecordingAtlas atlas;
    engine::FontAtlas font(atlas);
    EXPECT_EQ(font.Find(U'A'), nullptr) << "no font loaded yet";
    // The failed lookup above must not be remembered, as the same character has to be found after
    // loading.
    ASSERT_TRUE(font.Load(kFont));
    const engine::FontAtlas::Glyph* a = font.Find(U'A');
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->picture);
    EXPECT_EQ(font.Find(U'A'), a);
    EXPECT_EQ(atlas.added.size(), 1u);
    // A signed-distance picture: white, the distance in alpha.
    EXPECT_EQ(atlas.added[0].rgba[0], 255);
    // A blank still has a glyph, because its advance is needed to space the text; only its picture
    // is absent. A character the font lacks gives no glyph at all.
    const engine::FontAtlas::Glyph* space = font.Find(U' ');
    ASSERT_NE(space, nullptr);
    EXPECT_FALSE(space->picture);
    EXPECT_GT(space->advance, 0);
    EXPECT_EQ(font.Find(U'\U0010FFFD'), nullptr);
    EXPECT_EQ(atlas.added.size(), 1u);
}

TEST(SpriteCacheTest, APictureIsAddedOncePerFileAndAFailureIsRemembered) {
    frame_test::RecordingAtlas atlas;
    engine::SpriteCache cache(atlas);
    // The cache adds the patch when it is built, so it holds index 0 and the first sprite lands at
    // index 1.
    ASSERT_EQ(atlas.added.size(), 1u) << "the white patch";
    // RecordingAtlas hands out the corners {0, 0} and {1, 1}, so the cache itself must have drawn
    // them together into one point.
    EXPECT_EQ(cache.White().uvTopLeft, cache.White().uvBottomRight) << "sampled at one point";

    // Two separate sprites with one path, to show that the cache goes by file and not by object.
    const engine::Sprite dot(kSprites + "Dot.png"), sameFile(kSprites + "Dot.png");
    const engine::Sprite other(kSprites + "Other.png");
    const engine::PictureAtlas::Region* first = cache.Find(dot);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.Find(sameFile), first);
    EXPECT_NE(cache.Find(other), nullptr);
    EXPECT_NE(cache.Find(other), first);
    // The white patch, Dot and Other; the second sprite of Dot's file added nothing.
    EXPECT_EQ(atlas.added.size(), 3u);
    EXPECT_EQ(atlas.added[1].width, dot.Pixels().width);
    EXPECT_EQ(atlas.added[1].rgba, dot.Pixels().rgba);

    // Created only now, so the count below covers the broken sprite alone. One error after two
    // lookups shows that the second did not report the failure again.
    log_test::CapturedLog log;
    const engine::Sprite broken(kSprites + "Broken.png");
    EXPECT_EQ(cache.Find(broken), nullptr);
    EXPECT_EQ(cache.Find(broken), nullptr);
    EXPECT_EQ(log.Errors(), 1u) << "reported once, by the sprite";
    EXPECT_EQ(atlas.added.size(), 3u);
}

}  // namespace
