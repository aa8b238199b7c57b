/*
 * Exercises the static Audio front end against a real AudioMixer, using clips from the game's
 * assets. Audio holds state for the whole process (the attached output, the music, mute and
 * pause), so the fixture resets it around each test. A test attaches a mixer, makes requests by
 * resource path, then pulls frames to hear the result and counts log entries to see what was
 * reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "tests/engine/services/CapturedLog.h"

using engine::Audio;
using engine::AudioMixer;

namespace {

class AudioTest : public ::testing::Test {
  protected:
    // Audio is global: whatever ran before in this process (a scene choosing its music)
    // must not sound in these tests, nor these in the next.
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        // The fixture's mixer dies with the fixture, so Audio must let go of it in TearDown. In
        // SetUp, detaching first means that the calls below change only the global state.
        Audio::Attach(nullptr);
        Audio::StopMusic();
        Audio::SetMuted(false);
        Audio::SetPaused(false);
    }

    static std::vector<float> Samples(AudioMixer& from, size_t frames) {
        std::vector<float> out(frames * 2);
        from.Mix(out.data(), frames);
        return out;
    }
    // Peak of the next `frames` frames of the mixer.
    float Peak(size_t frames) {
        // Measuring consumes the frames: two calls in a row look at consecutive stretches of
        // sound.
        float peak = 0;
        for (float s : Samples(mixer, frames)) peak = std::max(peak, std::abs(s));
        return peak;
    }

    AudioMixer mixer;
    log_test::CapturedLog log;
};

TEST_F(AudioTest, WithoutAnOutputNothingIsLoadedOrPlayed) {
    Audio::PlayOneShot("Audio/NoSuchClip");
    // This path would be logged as an error if it were examined, so the empty log shows that the
    // request ends before the path is checked.
    Audio::PlayOneShot("../outside");
    EXPECT_TRUE(log->entries().empty()) << "no clip is even looked for";
    Audio::Attach(&mixer);
    EXPECT_EQ(Peak(4800), 0.0f) << "requests made before the output are not replayed";
}

TEST_F(AudioTest, ClipsPlayByResourcePathFromTheAssets) {
    Audio::Attach(&mixer);
    Audio::PlayOneShot("Audio/Jump");
    Audio::PlayOneShot("Audio/Tap", 0.5f);  // a WAV beside the Ogg clips
    EXPECT_GT(Peak(2400), 0.1f);
    EXPECT_TRUE(log->entries().empty());
}

TEST_F(AudioTest, AFaultyPathIsReportedOnceAndPlaysNothing) {
    Audio::Attach(&mixer);
    for (int i = 0; i < 3; ++i) {
        Audio::PlayOneShot("Audio/NoSuchClip");
        Audio::PlayOneShot("../Audio/Jump");
    }
    EXPECT_EQ(Peak(480), 0.0f);
    // Six requests, but one entry for each of the two paths: repeats stay quiet.
    ASSERT_EQ(log->entries().size(), 2u);
    EXPECT_EQ(log.Errors(), 1u);  // leaving the asset root is an error, a missing clip is not
}

TEST_F(AudioTest, MuteAndMusicChosenBeforeTheOutputAreHandedToIt) {
    // Music and mute are both set with no output attached; Attach has to pass them on.
    Audio::PlayMusic("Audio/MenuLoop");
    Audio::SetMuted(true);
    Audio::Attach(&mixer);
    EXPECT_TRUE(mixer.muted());
    EXPECT_EQ(Peak(4800), 0.0f);
    Audio::SetMuted(false);
    EXPECT_GT(Peak(4800), 0.05f) << "the music went on under the mute";
    EXPECT_EQ(Audio::music(), "Audio/MenuLoop");
    Audio::StopMusic();
    EXPECT_EQ(Peak(480), 0.0f);
    EXPECT_TRUE(Audio::music().empty());
}

TEST_F(AudioTest, AskingForThePlayingTrackLeavesItRunning) {
    Audio::Attach(&mixer);
    Audio::PlayMusic("Audio/MenuLoop");
    // Called only to move the track on by 24000 frames, half a second, so that its position
    // differs from the start.
    Peak(24000);
    Audio::PlayMusic("Audio/MenuLoop");
    // If the second PlayMusic restarted the track, these 480 frames would equal the first 480 that
    // the fresh mixer gives below.
    const std::vector<float> continued = Samples(mixer, 480);
    AudioMixer fresh;
    Audio::Attach(&fresh);  // handed the track from its first frame
    EXPECT_NE(continued, Samples(fresh, 480));
}

TEST_F(AudioTest, PauseFollowsTheApplication) {
    Audio::Attach(&mixer);
    Audio::PlayMusic("Audio/MenuLoop");
    Audio::SetPaused(true);
    EXPECT_TRUE(mixer.paused());
    EXPECT_EQ(Peak(4800), 0.0f);
    Audio::SetPaused(false);
    EXPECT_GT(Peak(4800), 0.05f);
}

TEST_F(AudioTest, SilenceIsReportedOnceUntilAnOutputComesAndGoes) {
    Audio::Attach(&mixer);
    // With an output attached there is no silence to report.
    Audio::ReportSilence();
    EXPECT_TRUE(log->entries().empty());
    Audio::Attach(nullptr);
    Audio::ReportSilence();
    Audio::ReportSilence();
    // Two reports without an output in between leave a single entry.
    ASSERT_EQ(log->entries().size(), 1u);
    EXPECT_NE(log->entries()[0].text.find("silent"), std::string::npos);
}

}  // namespace
