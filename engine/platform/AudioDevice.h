#pragma once
// The sound output of the window and web front ends (never opened headless): an SDL
// audio device at 48 kHz stereo float whose callback pulls from the device's own
// mixer, attached to engine::Audio for the device's lifetime. On the desktop SDL calls
// back on its audio thread (the mixer is made for that); in the browser on the page's
// audio callback. The buffer is kBufferFrames frames, so a sound asked for waits at
// most about two buffers before it is heard.
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioDevice {
  public:
    static constexpr int kBufferFrames = 512;

    // Null when there is no audio device; *error then says why. Game's thread only.
    static std::unique_ptr<AudioDevice> Open(std::string* error);
    // Stops the callback, detaches the mixer from Audio and closes the device.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // What the device granted.
    int sampleRate() const { return sampleRate_; }
    int bufferFrames() const { return bufferFrames_; }
    // Longest wait from a play request to its first sample leaving the mixer: the
    // buffer being played plus the one being filled.
    double bufferingSeconds() const { return 2.0 * bufferFrames_ / sampleRate_; }
    const AudioMixer& mixer() const { return mixer_; }

  private:
    AudioDevice() = default;
    static void Pull(void* device, unsigned char* stream, int bytes);

    AudioMixer mixer_;
    unsigned id_ = 0;
    int sampleRate_ = 0;
    int bufferFrames_ = 0;
};

}  // namespace engine
