/*
 * Draws canvases whose font or sprite file is unusable and checks that the rest of the picture
 * survives. Each case is a function that puts a bad file into a ScratchDir, or names one that is
 * not there, and returns its path. The test then builds a scene around that path, draws two frames
 * while capturing the log, and reads pixels back. One error for both frames, with the path in it,
 * is the rule shared by both suites.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/render/DamagedFont.h"
#include "tests/engine/render/gl/CanvasSceneFixture.h"
#include "tests/engine/services/CapturedLog.h"

using namespace engine;
using namespace canvas_test;

namespace {

const Rgba kRed{230, 20, 20, 255}, kInk{250, 250, 250, 255};

// The folder is named after the process id, so test processes running side by side do not delete
// each other's files. Two instances alive in one process would share a folder, and the first
// destroyed would empty it for both, so a test holds just one.
class ScratchDir {
  public:
    ScratchDir()
        : path_(std::filesystem::temp_directory_path() /
                ("canvas-bad-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name, const std::string& bytes) const {
        const std::string file = (path_ / name).string();
        // The stream is a temporary that closes at the end of this statement, so the bytes are
        // written out before the path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    std::string Missing(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

std::string FirstBytesOfTheFont(size_t count) {
    std::ifstream in(kFont, std::ios::binary);
    // The string has its full size before reading; if the font were shorter than count, the tail
    // would stay zero bytes.
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    return bytes;
}

struct FontCase {
    const char* name;
    std::function<std::string(const ScratchDir&)> file;
    friend void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }
};

class BadFontTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(BadFontTest, OneErrorNamingTheFileThenImagesWithoutTexts) {
    SPRINT_GL_CONTEXT_OR_SKIP(gl, kWidth, kHeight);
    const ScratchDir dir;
    const std::string file = GetParam().file(dir);
    CanvasScene scene;
    scene.Box("box", {-300, 0}, {200, 200}, kRed);
    scene.Label("label", "Hello", {200, 0}, {500, 300}, kInk, 160);
    SceneRenderer previews;
    // Capturing starts before the renderer exists, so an error counts whether it is logged on
    // construction or while drawing.
    const log_test::CapturedLog log;
    CanvasRenderer renderer(file, previews);
    DrawFrame(scene.world, renderer);
    // The second frame would add another error if the renderer tried the font again on every draw.
    DrawFrame(scene.world, renderer);
    const std::vector<std::string> errors = log->Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
    EXPECT_TRUE(Near(At(gl, {-300, 0}), kRed));
    // The label spans canvas x -50..450. A step of 10 is one drawable pixel, so this scans the row
    // through its middle without gaps: x = -40 is logical 500, pixel 50.
    for (float x = -40; x <= 440; x += 10)
        ASSERT_TRUE(Near(At(gl, {x, 0}), kBackground)) << "text drawn at " << x;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFontTest,
    ::testing::Values(
        FontCase{"Missing", [](const ScratchDir& d) { return d.Missing("Nope.ttf"); }},
        FontCase{"NotAFont", [](const ScratchDir& d) { return d.File("Text.ttf", "not a font"); }},
        FontCase{"Empty", [](const ScratchDir& d) { return d.File("Empty.ttf", ""); }},
        FontCase{"Truncated",
                 [](const ScratchDir& d) { return d.File("Cut.ttf", FirstBytesOfTheFont(4000)); }},
        FontCase{"CharacterMapOverwritten",
                 [](const ScratchDir& d) {
                     using namespace font_test;
                     return d.File("Cmap.ttf", DamagedFont("cmap", Fill::Noise, 42));
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

struct SpriteCase {
    const char* name;
    std::function<std::string(const ScratchDir&)> file;
    friend void PrintTo(const SpriteCase& c, std::ostream* os) { *os << c.name; }
};

class BadSpriteTest : public ::testing::TestWithParam<SpriteCase> {};

// Two images share the bad sprite's file; a good one and a text are drawn around them.
TEST_P(BadSpriteTest, OneErrorNamingTheFileAndTheRestIsDrawn) {
    SPRINT_GL_CONTEXT_OR_SKIP(gl, kWidth, kHeight);
    const ScratchDir dir;
    const std::string file = GetParam().file(dir);
    CanvasScene scene;
    scene.Box("good", {-300, 400}, {200, 200}, kRed);
    scene.SetSprite(*scene.Box("bad", {300, 400}, {200, 200}, kRed), file);
    // SetSprite makes a new Sprite on every call, so these two images hold separate objects with
    // an equal path. The single error expected below therefore has to be per file, not per Sprite.
    scene.SetSprite(*scene.Box("badAgain", {300, -400}, {200, 200}, kRed), file);
    scene.Label("label", "Hello", {0, 0}, {900, 300}, kInk, 160);
    SceneRenderer previews;
    CanvasRenderer renderer(kFont, previews);
    const log_test::CapturedLog log;
    DrawFrame(scene.world, renderer);
    DrawFrame(scene.world, renderer);
    const std::vector<std::string> errors = log->Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
    EXPECT_TRUE(Near(At(gl, {-300, 400}), kRed));
    EXPECT_TRUE(Near(At(gl, {300, 400}), kBackground)) << "no picture, and no stand-in either";
    EXPECT_TRUE(Near(At(gl, {300, -400}), kBackground));
    int ink = 0;
    // Glyph edges blend with the background, so only pixels within 8 steps of the full ink colour
    // count as text.
    for (const Rgba p : gl.Pixels()) ink += Near(p, kInk, 8);
    EXPECT_GT(ink, 30) << "the text is still drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadSpriteTest,
    ::testing::Values(
        SpriteCase{"Missing", [](const ScratchDir& d) { return d.Missing("Gone.png"); }},
        SpriteCase{"NotAPicture",
                   [](const ScratchDir& d) { return d.File("Junk.png", "\x89PNG but no more"); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
