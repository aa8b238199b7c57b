/*
 * Drives AudioMixer as an audio output would: requests are queued with Play or PlayMusic, and
 * nothing sounds until Mix is called for a number of frames. The tests pull short blocks through
 * Pull and compare exact samples, so each pull also moves the playing sounds on and the order of
 * pulls matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMixer.h"

using engine::AudioClip;
using engine::AudioMixer;
using engine::PcmData;

namespace {

// The clip is mono at the mixer's own rate, so no resampling takes place and `frames` in gives the
// same number of frames out.
AudioClip Constant(float value, size_t frames) {
    return AudioClip(PcmData{AudioClip::kSampleRate, 1, std::vector<float>(frames, value)});
}

// Left channel of the next `frames` frames.
std::vector<float> Pull(AudioMixer& mixer, size_t frames) {
    // 99 lies outside the range Mix clamps to, so a frame that Mix left unwritten shows up;
    // silence has to be written as zeros.
    std::vector<float> out(frames * 2, 99.0f);
    mixer.Mix(out.data(), frames);
    std::vector<float> left;
    for (size_t i = 0; i < frames; ++i) {
        EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "frame " << i;
        left.push_back(out[2 * i]);
    }
    return left;
}

TEST(AudioMixerTest, OneShotsPlayOnceAtTheirVolumeAndAddUp) {
    AudioMixer mixer;
    const AudioClip a = Constant(0.5f, 3);
    const AudioClip b = Constant(0.25f, 1);
    EXPECT_EQ(Pull(mixer, 2), (std::vector<float>{0, 0}));
    ASSERT_TRUE(mixer.Play(a, 0.5f));
    ASSERT_TRUE(mixer.Play(b));
    // Frame 0 is 0.5 * 0.5 + 0.25 = 0.5. Clip b has only one frame, so frame 1 holds a's 0.25
    // alone.
    EXPECT_EQ(Pull(mixer, 2), (std::vector<float>{0.5f, 0.25f}));
    EXPECT_EQ(Pull(mixer, 3), (std::vector<float>{0.25f, 0, 0}));
    // 2 + 2 + 3 frames: silent ones count as well.
    EXPECT_EQ(mixer.framesMixed(), 7u);
}

TEST(AudioMixerTest, TheSumIsClampedToFullScale) {
    AudioMixer mixer;
    const AudioClip loud = Constant(0.75f, 2);
    const AudioClip negative = Constant(-0.75f, 2);
    mixer.Play(loud);
    mixer.Play(loud);
    EXPECT_EQ(Pull(mixer, 1), (std::vector<float>{1.0f}));
    // Both loud voices still have one frame left, which is the 1.5 in the sum below.
    for (int i = 0; i < 4; ++i) mixer.Play(negative);
    EXPECT_EQ(Pull(mixer, 1), (std::vector<float>{-1.0f}));  // 1.5 - 3
}

TEST(AudioMixerTest, MusicLoopsUntilStoppedAndIsReplacedFromItsStart) {
    AudioMixer mixer;
    const AudioClip ramp(PcmData{AudioClip::kSampleRate, 1, {0.1f, 0.2f, 0.3f}});
    const AudioClip other = Constant(-0.5f, 2);
    mixer.PlayMusic(ramp);
    // Seven frames from a clip of three wrap twice inside a single Mix call.
    EXPECT_EQ(Pull(mixer, 7), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f}));
    mixer.PlayMusic(other, 0.5f);
    EXPECT_EQ(Pull(mixer, 3), (std::vector<float>{-0.25f, -0.25f, -0.25f}));
    mixer.StopMusic();
    EXPECT_EQ(Pull(mixer, 2), (std::vector<float>{0, 0}));
}

TEST(AudioMixerTest, MutedSoundGoesOnSilentlyAndPausedSoundWaits) {
    const AudioClip ramp(PcmData{AudioClip::kSampleRate, 1, {0.1f, 0.2f, 0.3f, 0.4f}});
    struct Case {
        // Each case names a switch and what is heard once it is released, after two frames were
        // pulled with it on.
        const char* name;
        void (AudioMixer::*set)(bool);
        std::vector<float> afterwards;
    };
    const std::vector<Case> cases = {
        {"muted", &AudioMixer::SetMuted, {0.3f, 0.4f, 0, 0}},
        {"paused", &AudioMixer::SetPaused, {0.1f, 0.2f, 0.3f, 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioMixer mixer;
        (mixer.*c.set)(true);
        mixer.Play(ramp);
        EXPECT_EQ(Pull(mixer, 2), (std::vector<float>{0, 0}));
        (mixer.*c.set)(false);
        // Under mute the two pulled frames were used up, leaving 0.3 and 0.4. Under pause none
        // were, so the clip starts at 0.1.
        EXPECT_EQ(Pull(mixer, 4), c.afterwards);
    }
}

TEST(AudioMixerTest, RequestsBeyondTheRingOrTheVoicesAreDropped) {
    AudioMixer mixer;
    const AudioClip tick = Constant(0.01f, 1);
    // Only Mix empties the ring, and it is not called in this loop, so exactly kRingSize requests
    // fit.
    for (size_t i = 0; i < AudioMixer::kRingSize; ++i) ASSERT_TRUE(mixer.Play(tick));
    EXPECT_FALSE(mixer.Play(tick));
    // Of the queued requests only as many as there are voices sound.
    EXPECT_FLOAT_EQ(Pull(mixer, 1)[0], 0.01f * AudioMixer::kMaxVoices);
    EXPECT_TRUE(mixer.Play(tick));  // drained: room again, and the voices are free
    EXPECT_FLOAT_EQ(Pull(mixer, 1)[0], 0.01f);
}

TEST(AudioMixerTest, EmptyClipsAreIgnored) {
    AudioMixer mixer;
    const AudioClip empty(PcmData{});
    const AudioClip one = Constant(0.5f, 1);
    mixer.PlayMusic(empty);
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i) mixer.Play(empty);
    mixer.Play(one);  // no voice was taken by the empty ones
    EXPECT_EQ(Pull(mixer, 2), (std::vector<float>{0.5f, 0}));
}

}  // namespace
