/*
 * Feeds literal PcmData to AudioClip and reads back its form for the mixer: interleaved stereo
 * floats at 48 kHz, whatever the source rate and channel count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"

using engine::AudioClip;
using engine::PcmData;

namespace {

TEST(AudioClipTest, MonoAtTheMixerRateIsCopiedToBothSides) {
    const AudioClip clip(PcmData{48000, 1, {0.1f, -0.2f, 0.3f}});
    ASSERT_EQ(clip.frames(), 3u);
    const std::vector<float> samples(clip.data(), clip.data() + 6);
    EXPECT_EQ(samples, (std::vector<float>{0.1f, 0.1f, -0.2f, -0.2f, 0.3f, 0.3f}));
}

TEST(AudioClipTest, OtherRatesAreResampledKeepingDurationAndShape) {
    // A ramp at 24 kHz: every second output frame falls between two input frames.
    const AudioClip up(PcmData{24000, 2, {0.0f, 0.0f, 0.5f, -0.5f, 1.0f, -1.0f}});
    ASSERT_EQ(up.frames(), 6u);
    // Index 2 * i is the left side of frame i. Each output frame moves 24000 / 48000 = 0.5 input
    // frames, so frame 1 lies halfway between 0.0 and 0.5 and gives 0.25.
    const std::vector<float> left = {up.data()[0], up.data()[2], up.data()[4], up.data()[6]};
    EXPECT_EQ(left, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f}));
    EXPECT_FLOAT_EQ(up.data()[9], -1.0f);  // past the last input frame it holds
    EXPECT_FLOAT_EQ(up.data()[11], -1.0f);

    const AudioClip down(PcmData{96000, 1, std::vector<float>(9600, 0.25f)});
    EXPECT_EQ(down.frames(), 4800u);
    EXPECT_DOUBLE_EQ(down.seconds(), 0.1);
    EXPECT_FLOAT_EQ(down.data()[4799 * 2], 0.25f);
}

TEST(AudioClipTest, NothingDecodedGivesAnEmptyClip) {
    EXPECT_EQ(AudioClip(PcmData{}).frames(), 0u);
    // A rate of 0 gives no frames even though a sample is present.
    EXPECT_EQ(AudioClip(PcmData{0, 1, {0.5f}}).frames(), 0u);
}

}  // namespace
