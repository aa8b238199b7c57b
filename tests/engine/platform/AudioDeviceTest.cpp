// The SDL audio output, through SDL's "dummy" driver (it runs the callback and drops
// what it is given), and the headless game, which must never open one.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/platform/AudioDevice.h"
#include "tests/scenarios/LiveRace.h"

namespace {

using engine::Audio;
using engine::AudioDevice;

class AudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(AudioDeviceTest, PullsFromItsMixerWhileOpenAndLetsGoWhenClosed) {
    std::string error;
    std::unique_ptr<AudioDevice> device = AudioDevice::Open(&error);
    ASSERT_TRUE(device) << error;
    EXPECT_EQ(device->sampleRate(), 48000);
    EXPECT_GT(device->bufferFrames(), 0);
    EXPECT_LE(device->bufferFrames(), AudioDevice::kBufferFrames);
    EXPECT_TRUE(Audio::HasOutput());
    Audio::PlayOneShot("Audio/Jump");
    // The callback runs on SDL's thread; give it up to two seconds to come round.
    for (int waited = 0; waited < 200 && device->mixer().framesMixed() == 0; ++waited)
        SDL_Delay(10);
    EXPECT_GT(device->mixer().framesMixed(), 0u);
    device.reset();
    EXPECT_FALSE(Audio::HasOutput());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(AudioDeviceTest, AMissingDriverGivesNoDeviceAndAReason) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    EXPECT_FALSE(AudioDevice::Open(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Audio::HasOutput());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(AudioDeviceTest, AHeadlessRaceOpensNoAudioDevice) {
    LiveRace race;
    ASSERT_TRUE(
        race.Run("prefs set Level int 1\nprefs set FirstGame int 1\nrestart\n"
                 "bot perfect\nclick StartBtn\nuntil results 120\nclick ReceiveBtn"));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_FALSE(Audio::HasOutput());
}

}  // namespace
