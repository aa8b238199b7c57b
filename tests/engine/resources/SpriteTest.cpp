// Sprites load as paths and decode only when their pixels are asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/resources/Sprite.h"
#include "tests/engine/resources/ResourceTestSupport.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

class SpriteTest : public resources_test::ResourceTest {};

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
    fs::create_directories(root / "sprites");
    const fs::path source = SPRINT_TEST_FIXTURES "/resources/sprites";
    fs::copy_file(source / "Dot.png", root / "sprites/Player3.png");
    Resources::SetRoot(root.string());

    auto sprite = Resources::Load<Sprite>("sprites/Player3");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name(), "Player3");
    fs::copy_file(source / "Other.png", root / "sprites/Player3.png",
                  fs::copy_options::overwrite_existing);
    const Sprite::Image& image = sprite->Pixels();
    EXPECT_EQ(image.width, 1);
    EXPECT_EQ(image.rgba, (std::vector<uint8_t>{10, 20, 30, 40}));
    fs::remove_all(root);
}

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

}  // namespace
