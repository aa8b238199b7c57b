/*
 * Exercises a program cache through real GL: shaders are built against a cache in a temporary
 * directory, the file left there is reused, damaged or swapped, and the outcome is judged by the
 * colour a draw leaves in a 4x4 target. The tests start from the teal program's file, which
 * KeptTeal makes, and open further ProgramCache objects on the same directory to stand for later
 * launches. Load answers 0 when it has no usable binary, while constructing a ShaderProgram with
 * the cache must give a working program in either case and leave a sound file behind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/gl/ProgramCache.h"
#include "engine/render/gl/ShaderProgram.h"
#include "tests/engine/prefs/PrefsTestDir.h"
#include "tests/engine/render/gl/GlTestContext.h"
#include "tests/engine/services/CapturedLog.h"

using namespace engine;
using engine::test::kFullScreenTriangle;
using prefs_test::ReadBytes;
using prefs_test::TempDir;
using prefs_test::WriteBytes;

namespace {

constexpr const char* kTeal = R"(#version 300 es
precision mediump float;
out vec4 outColor;
void main() { outColor = vec4(0.0, 0.6, 0.6, 1.0); }
)";
constexpr const char* kOrange = R"(#version 300 es
precision mediump float;
out vec4 outColor;
void main() { outColor = vec4(1.0, 0.6, 0.0, 1.0); }
)";
// 0.6 of 255 is exactly 153, so the pixel read back can be compared without a tolerance.
const test::Rgba kTealPixel{0, 153, 153, 255};

// The file's layout: 8 bytes of magic, its key, the binary's format, its checksum, the
// binary.
constexpr std::size_t kFormatAt = 16, kChecksumAt = 20, kBinaryAt = 28;

// Must give the same value as the checksum the cache stores, or the forged file below would be
// refused for its checksum and not by the driver. Bytes are taken as unsigned char because a
// negative char would be sign-extended and change the upper bits of the XOR; the product wraps at
// 64 bits.
std::uint64_t Fnv1a(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

class ProgramCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        context_ = test::GlTestContext::Open(4, 4, &error_);
        if (!context_) GTEST_SKIP() << "no GL ES 3.0 context: " << error_;
        GLint formats = 0;
        // Needs the context made above. A driver may report zero formats, and then there is no
        // binary to keep, so the tests are skipped, not failed.
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        if (formats <= 0) GTEST_SKIP() << "the driver keeps no program binaries";
        glViewport(0, 0, 4, 4);
    }

    // Clears to opaque black first, so a program that draws nothing gives black and not the colour
    // of the draw before. The program is unbound before returning because GL puts off deleting one
    // that is still in use.
    test::Rgba DrawnBy(GLuint program) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glUseProgram(0);
        return context_->Pixel(1, 1);
    }

    // Building the program with a cache is what writes the file; both objects are gone on return
    // and the file stays in dir_. The check is an EXPECT because ASSERT macros need a function
    // that returns void.
    std::filesystem::path KeptTeal() {
        const ProgramCache cache(dir_.path());
        const ShaderProgram program("teal", kFullScreenTriangle, kTeal, &cache);
        EXPECT_TRUE(program.valid());
        return cache.FileFor(kFullScreenTriangle, kTeal);
    }

    TempDir dir_;

  private:
    std::string error_;
    std::unique_ptr<test::GlTestContext> context_;
};

TEST_F(ProgramCacheTest, TheNextLaunchDrawsWithTheKeptBinaryAsWithTheCompiledProgram) {
    const std::filesystem::path file = KeptTeal();
    ASSERT_TRUE(std::filesystem::is_regular_file(file));

    const ProgramCache nextLaunch(dir_.path());
    // Load hands over a bare program name, which the caller has to delete.
    const GLuint loaded = nextLaunch.Load(kFullScreenTriangle, kTeal);
    ASSERT_NE(loaded, 0u) << "the kept binary was not taken";
    EXPECT_EQ(DrawnBy(loaded), kTealPixel);
    glDeleteProgram(loaded);
    const ShaderProgram program("teal", kFullScreenTriangle, kTeal, &nextLaunch);
    EXPECT_EQ(DrawnBy(program.id()), kTealPixel);
}

TEST_F(ProgramCacheTest, OtherSourcesNeverMeetAnotherProgramsBinary) {
    const std::filesystem::path teal = KeptTeal();
    const ProgramCache cache(dir_.path());
    EXPECT_NE(cache.FileFor(kFullScreenTriangle, kOrange), teal);
    EXPECT_EQ(cache.Load(kFullScreenTriangle, kOrange), 0u);
    const ShaderProgram orange("orange", kFullScreenTriangle, kOrange, &cache);
    EXPECT_EQ(DrawnBy(orange.id()), (test::Rgba{255, 153, 0, 255}));
}

TEST_F(ProgramCacheTest, ADamagedOrForeignFileIsNotUsedAndIsReplaced) {
    struct Damage {
        const char* what;
        std::function<std::string(std::string)> apply;
    };
    // Each entry gets its own copy of the sound bytes, so damages do not add up from one round to
    // the next.
    const Damage damages[] = {
        {"empty", [](std::string) { return std::string(); }},
        {"cut short", [](std::string bytes) { return bytes.substr(0, bytes.size() / 2); }},
        {"a bit of the binary flipped",
         [](std::string bytes) {
             bytes[bytes.size() - 7] ^= 0x10;
             return bytes;
         }},
        {"not our magic",
         [](std::string bytes) {
             bytes[0] = 'X';
             return bytes;
         }},
        {"a format the driver does not have",
         [](std::string bytes) {
             // Magic, key, checksum and binary stay as they were, so the format is the one thing
             // left to refuse.
             const std::uint32_t format = 0xdeadbeef;
             std::memcpy(&bytes[kFormatAt], &format, sizeof(format));
             return bytes;
         }},
        // As another driver's binary would be: sound as a file, refused by this driver.
        {"a binary the driver refuses",
         [](std::string bytes) {
             std::string binary(bytes.size() - kBinaryAt, '\x5a');
             // The checksum is made anew over the filler, which has the old binary's length, so
             // the file agrees with itself.
             const std::uint64_t checksum = Fnv1a(binary);
             std::memcpy(&bytes[kChecksumAt], &checksum, sizeof(checksum));
             return bytes.substr(0, kBinaryAt) + binary;
         }},
    };
    const std::filesystem::path file = KeptTeal();
    const std::string sound = ReadBytes(file);
    // The edits above write at fixed offsets and subtract kBinaryAt from the size; with 28 bytes
    // or fewer that subtraction would leave no binary or wrap around.
    ASSERT_GT(sound.size(), kBinaryAt);
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        WriteBytes(file, damage.apply(sound));
        const ProgramCache cache(dir_.path());
        // Has to come before the ShaderProgram below, which replaces the file. The log capture
        // starts after this call, so it covers the rebuild: a bad cache file must not show up
        // there as an error.
        EXPECT_EQ(cache.Load(kFullScreenTriangle, kTeal), 0u);

        const log_test::CapturedLog log;
        const ShaderProgram program("teal", kFullScreenTriangle, kTeal, &cache);
        ASSERT_TRUE(program.valid());
        EXPECT_EQ(log.Errors(), 0u);
        EXPECT_EQ(DrawnBy(program.id()), kTealPixel);
        const GLuint replaced = cache.Load(kFullScreenTriangle, kTeal);
        EXPECT_NE(replaced, 0u) << "the file was not replaced by a sound one";
        glDeleteProgram(replaced);
    }
}

// A cache file copied or renamed onto another program's name (a restored backup, files
// rotated by hand): sound as a file, taken by the driver, but not this program's.
TEST_F(ProgramCacheTest, AFileSwappedInFromAnotherProgramIsRebuiltAndReplaced) {
    const std::filesystem::path teal = KeptTeal();
    std::filesystem::path orange;
    {
        const ProgramCache cache(dir_.path());
        const ShaderProgram program("orange", kFullScreenTriangle, kOrange, &cache);
        orange = cache.FileFor(kFullScreenTriangle, kOrange);
    }
    // The copy keeps orange's magic, format, checksum and binary, all in order. What differs from
    // a teal file's header is the key in bytes 8 to 15.
    std::filesystem::copy_file(orange, teal, std::filesystem::copy_options::overwrite_existing);
    const ProgramCache cache(dir_.path());
    const GLuint swapped = cache.Load(kFullScreenTriangle, kTeal);
    EXPECT_EQ(swapped, 0u) << "another program's binary was taken";
    if (swapped) glDeleteProgram(swapped);
    const ShaderProgram program("teal", kFullScreenTriangle, kTeal, &cache);
    EXPECT_EQ(DrawnBy(program.id()), kTealPixel);
    const GLuint replaced = cache.Load(kFullScreenTriangle, kTeal);
    ASSERT_NE(replaced, 0u) << "the swapped file was not replaced";
    // A nonzero program alone would not prove the replacement, since orange's binary loads as
    // well; the colour does.
    EXPECT_EQ(DrawnBy(replaced), kTealPixel);
    glDeleteProgram(replaced);
}

}  // namespace
