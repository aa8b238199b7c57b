// Sprites load as paths and decode only when their pixels are asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/resources/Sprite.h"
#include "tests/engine/prefs/PrefsTestDir.h"
#include "tests/engine/resources/ResourceTestSupport.h"
#include "tests/engine/services/CapturedLog.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

class SpriteTest : public resources_test::ResourceTest {};

// Four bytes a pixel, in the order red, green, blue, alpha: red and green on top, then blue at
// alpha 128 and white at alpha 0. The colours stay at 255 whatever the alpha, so they are not
// multiplied by it. The second call must return the very same image object.
TEST_F(SpriteTest, PixelsAreDecodedRowsTopToBottom) {
    auto sprite = Resources::Load<Sprite>("sprites/Dot");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name(), "Dot");
    const Sprite::Image& image = sprite->Pixels();
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.rgba, (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255,  //
                                                0, 0, 255, 128, 255, 255, 255, 0}));
    EXPECT_EQ(&sprite->Pixels(), &image);
}

TEST_F(SpriteTest, LoadingDoesNotDecode) {
    // Load from a copy, then replace the file: a sprite decoded at load time would
    // still show the first picture.
    const fs::path root = fs::temp_directory_path() / ("sprite-test-" + std::to_string(::getpid()));
    // The process id in the name keeps test processes running at once out of each other's
    // directory. TearDown sets the asset root back, so the test has just the directory to remove.
    fs::create_directories(root / "sprites");
    const fs::path source = SPRINT_TEST_FIXTURES "/resources/sprites";
    fs::copy_file(source / "Dot.png", root / "sprites/Player3.png");
    Resources::SetRoot(root.string());

    auto sprite = Resources::Load<Sprite>("sprites/Player3");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name(), "Player3");
    // The swap has to fall between Load and the first Pixels call. Dot is 2 pixels wide and Other
    // is 1, so a width of 1 shows that the file was read after the swap.
    fs::copy_file(source / "Other.png", root / "sprites/Player3.png",
                  fs::copy_options::overwrite_existing);
    const Sprite::Image& image = sprite->Pixels();
    EXPECT_EQ(image.width, 1);
    EXPECT_EQ(image.rgba, (std::vector<uint8_t>{10, 20, 30, 40}));
    fs::remove_all(root);
}

// Load still gives a sprite for a broken file, with nothing logged, because the bytes are not
// looked at yet. The first Pixels call logs the one error; the second must neither log again nor
// fail differently.
TEST_F(SpriteTest, UndecodableFileGivesAnEmptyImageAndOneError) {
    auto sprite = Resources::Load<Sprite>("sprites/Broken");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(Errors().empty());
    const Sprite::Image& image = sprite->Pixels();
    EXPECT_EQ(image.width, 0);
    EXPECT_TRUE(image.rgba.empty());
    EXPECT_EQ(ErrorsWith({"Broken.png"}), 1);
    sprite->Pixels();
    EXPECT_EQ(Errors().size(), 1u);
}

// A 1x1 picture whose header or chunks lie: the decoder must not size its buffers
// from them (a 256 MB picture, a 2 GB data chunk in a 70-byte file).
TEST(HostileSpriteTest, IsRefusedBeforeDecodingInOneErrorLine) {
    std::ifstream in(SPRINT_TEST_FIXTURES "/resources/sprites/Other.png", std::ios::binary);
    const std::string good{std::istreambuf_iterator<char>(in), {}};
    // Overwrites bytes in a copy of the good file, whose length stays the same. The checksums of
    // the patched chunks are not redone, so the expected reason also shows that the size is what
    // gets reported.
    const auto patched = [&good](size_t at, std::string bytes) {
        std::string file = good;
        return file.replace(at, bytes.size(), bytes);
    };
    // A PNG has an 8-byte signature, then a chunk's 4-byte length and 4-byte type, so the width is
    // at 16 and the height at 20. The header's 13 data bytes and 4-byte checksum end at 33, where
    // the next chunk's length begins.
    constexpr size_t kWidth = 16, kHeight = 20, kDataLength = 33;
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // Numbers are big-endian: 00 00 20 00 is 8192, and 8192 x 8192 x 4 bytes is 256 MB. The strip
    // is 1 by 65536, few pixels in all, so the limit must hold for a single side. Strings with
    // zero bytes are given their length, since a plain literal would end at the first zero. The
    // cut at 40 leaves 7 of the 8 bytes of the second chunk's length and type.
    const std::vector<Case> cases = {
        {"8192 pixels a side", patched(kWidth, std::string("\0\0\x20\0\0\0\x20\0", 8)),
         "larger than"},
        {"a tall strip", patched(kHeight, std::string("\0\x01\0\0", 4)), "larger than"},
        {"a 2 GB data chunk", patched(kDataLength, "\x7f\xff\xff\xf0"), "past the end"},
        {"cut inside a chunk", good.substr(0, 40), "past the end"},
        // A copy of zero bytes into no buffer: undefined, though it copies nothing.
        {"an empty data chunk",
         good.substr(0, kDataLength) + std::string("\0\0\0\0IDAT\x35\xaf\x06\x1e", 12) +
             good.substr(kDataLength),
         "an empty data chunk"},
    };
    const prefs_test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = (dir.path() / "Hostile.png").string();
        prefs_test::WriteBytes(file, c.bytes);
        // A new capture for each case, so the count of one error below is that case's alone.
        const log_test::CapturedLog log;
        const Sprite sprite(file);
        EXPECT_TRUE(sprite.Pixels().rgba.empty());
        const std::vector<std::string> errors = log->Texts(LogLevel::Error);
        // Stops here when there is no line, as the checks below index errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    }
}

}  // namespace
