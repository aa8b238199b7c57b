/*
 * Assembles small WAV files in memory with WavBytes and checks what WavDecoder::Decode makes of
 * them. Each test chains header and chunk calls in the order the bytes should appear, so a file
 * can be malformed on purpose, then passes bytes() and an error string to Decode. Accepted input
 * is checked through the returned PCM data, refused input through a false result and the text left
 * in the error string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/WavDecoder.h"
#include "tests/engine/audio/WavBytes.h"

using audio_test::WavBytes;
using engine::PcmData;
using engine::WavDecoder;

namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;

TEST(WavDecoderTest, ReadsEverySampleFormatToTheSameValues) {
    struct Case {
        const char* name;
        uint16_t code;
        uint16_t bits;
        std::vector<uint8_t> samples;  // -0.5, 0.5 in that format
    };
    // Integer samples are little-endian and scaled by half their range. 8-bit is unsigned around
    // 128, so 64 gives (64 - 128) / 128 = -0.5; 16-bit is signed, so 00 C0 is -16384 / 32768 =
    // -0.5.
    const std::vector<Case> cases = {
        {"8-bit", kPcm, 8, {64, 192}},
        {"16-bit", kPcm, 16, {0x00, 0xC0, 0x00, 0x40}},
        {"24-bit", kPcm, 24, {0, 0x00, 0xC0, 0, 0x00, 0x40}},
        {"32-bit", kPcm, 32, {0, 0, 0x00, 0xC0, 0, 0, 0x00, 0x40}},
        {"float", kFloat, 32, {0, 0, 0, 0xBF, 0, 0, 0, 0x3F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WavBytes file = WavBytes().Header().Fmt(c.code, 1, 22050, c.bits).Data(c.samples);
        std::string error;
        const auto pcm = WavDecoder::Decode(file.bytes(), error);
        // A failed ASSERT leaves the whole test, so pcm is not dereferenced when empty, and the
        // formats after it do not run.
        ASSERT_TRUE(pcm) << error;
        EXPECT_EQ(pcm->sampleRate, 22050);
        EXPECT_EQ(pcm->channels, 1);
        // Exact comparison works because 0.5 and -0.5 have exact float representations.
        EXPECT_EQ(pcm->samples, (std::vector<float>{-0.5f, 0.5f}));
    }
}

TEST(WavDecoderTest, SkipsOtherChunksWithTheirPaddingAndKeepsStereoOrder) {
    // The LIST size says 3 but four bytes follow. A decoder that advanced by 3 would look for the
    // fmt tag one byte early.
    const WavBytes file = WavBytes()
                              .Header()
                              .Tag("LIST")
                              .U32(3)
                              .Bytes({'a', 'b', 'c', 0})  // odd size, one pad byte
                              .Fmt(kPcm, 2, 48000, 16)
                              .Data({0x00, 0x40, 0x00, 0xC0, 0x00, 0x20, 0x00, 0xE0});
    std::string error;
    const auto pcm = WavDecoder::Decode(file.bytes(), error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->frames(), 2u);
    EXPECT_EQ(pcm->samples, (std::vector<float>{0.5f, -0.5f, 0.25f, -0.25f}));
}

TEST(WavDecoderTest, DataCutShortKeepsTheWholeFramesItHas) {
    // The size is written by hand so that it can disagree with the content: 400 bytes declared, 7
    // present. A stereo 16-bit frame takes 4 bytes, so 7 / 4 leaves one whole frame.
    WavBytes file = WavBytes().Header().Fmt(kPcm, 2, 8000, 16).Tag("data").U32(400);
    file.Bytes({0x00, 0x40, 0x00, 0x40, 0x00, 0x20, 0x00});  // one frame and a half
    std::string error;
    const auto pcm = WavDecoder::Decode(file.bytes(), error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->frames(), 1u);
}

TEST(WavDecoderTest, RefusesWhatItCannotReadWithAReason) {
    struct Case {
        const char* name;
        WavBytes file;
        // Matched as a substring, so the rest of the message may change freely.
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"empty", WavBytes(), "not a RIFF WAVE"},
        {"another RIFF", WavBytes().Tag("RIFF").U32(4).Tag("AVI "), "not a RIFF WAVE"},
        {"no fmt", WavBytes().Header().Tag("junk").U32(0), "no fmt chunk"},
        {"no data", WavBytes().Header().Fmt(kPcm, 1, 8000, 16), "no data chunk"},
        {"data first", WavBytes().Header().Data({0, 0}).Fmt(kPcm, 1, 8000, 16), "before the fmt"},
        {"12-bit", WavBytes().Header().Fmt(kPcm, 1, 8000, 12).Data({0, 0}), "12 bits"},
        {"64-bit float", WavBytes().Header().Fmt(kFloat, 1, 8000, 64).Data({}), "64 bits"},
        {"compressed", WavBytes().Header().Fmt(2, 1, 8000, 4).Data({}), "format 2"},
        {"3 channels", WavBytes().Header().Fmt(kPcm, 3, 8000, 16).Data({}), "3 channels"},
        {"no rate", WavBytes().Header().Fmt(kPcm, 1, 0, 16).Data({}), "at 0 Hz"},
        {"255 channels", WavBytes().Header().Fmt(kPcm, 255, 8000, 8).Data({}), "255 channels"},
        {"a rate past 2^31", WavBytes().Header().Fmt(kPcm, 1, 0xFFFFFFF0u, 8).Data({}), "Hz"},
        {"a rate below hearing", WavBytes().Header().Fmt(kPcm, 1, 100, 8).Data({}), "at 100 Hz"},
        {"eleven minutes",
         WavBytes().Header().Fmt(kPcm, 1, 8000, 8).Data(std::vector<uint8_t>(8000 * 660, 128)),
         "longer than"},
        {"short fmt", WavBytes().Header().Tag("fmt ").U32(4).U32(1), "too short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // EXPECT rather than ASSERT, so the reason is still compared and the remaining cases still
        // run.
        EXPECT_FALSE(WavDecoder::Decode(c.file.bytes(), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
