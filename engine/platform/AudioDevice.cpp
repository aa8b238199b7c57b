/*
 * Opens SDL's default audio output and lets its callback pull samples from the device's own mixer.
 * Open attaches that mixer to Audio before playback starts, and the destructor closes the device
 * before detaching it, so the callback never outlives the mixer.
 */
#include "engine/platform/AudioDevice.h"

#include <SDL.h>

#include "engine/audio/Audio.h"

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioClip::kChannels;
    want.samples = kBufferFrames;
    want.callback = &AudioDevice::Pull;
    // The callback keeps this raw pointer; it stays valid because the object lives on the heap and
    // only its unique_ptr moves.
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // Rate, format and channels are converted by SDL when the hardware differs; only
    // the buffer may come back smaller or larger.
    device->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device->id_ == 0) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->sampleRate_ = want.freq;
    device->bufferFrames_ = have.samples;
    Audio::Attach(&device->mixer_);
    // SDL opens devices paused, so no callback runs until here.
    SDL_PauseAudioDevice(device->id_, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(id_);
    Audio::Attach(nullptr);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Pull(void* device, unsigned char* stream, int bytes) {
    // A frame is one float per channel: with two channels, 4096 bytes are 512 frames.
    const auto frames = static_cast<size_t>(bytes) / (sizeof(float) * AudioClip::kChannels);
    static_cast<AudioDevice*>(device)->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
