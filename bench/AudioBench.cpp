// Sound figures. Mixer: eight one-shot voices summed into 512-frame buffers, the
// audio callback's work; `core_pct` is the share of one core it takes to keep up
// with 48 kHz (target <= 2%). Buffering: the SDL device as opened through the dummy
// driver; `buffering_ms` is the longest wait from a tap's sound request to its first
// sample leaving the mixer, two buffers (target <= 25 ms). Assets: the bytes of
// assets/Audio/ (target <= 400 KB).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/resources/Resources.h"
#ifdef SPRINT_WINDOW
#include "engine/platform/AudioDevice.h"
#endif

namespace {

using engine::AudioClip;
using engine::AudioMixer;

constexpr size_t kBuffer = 512;
constexpr int kVoices = 8;

void BM_Mixer8Voices(benchmark::State& state) {
    std::vector<float> tone(kBuffer);
    for (size_t i = 0; i < kBuffer; ++i) tone[i] = (i % 64) / 64.0f - 0.5f;
    // One buffer long, so every buffer starts all eight afresh: the ring is drained too.
    const AudioClip clip(engine::PcmData{AudioClip::kSampleRate, 1, tone});
    AudioMixer mixer;
    std::vector<float> out(kBuffer * AudioClip::kChannels);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int v = 0; v < kVoices; ++v) mixer.Play(clip, 0.1f);
        mixer.Mix(out.data(), kBuffer);
        benchmark::DoNotOptimize(out.data());
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double audioSeconds =
        static_cast<double>(state.iterations()) * kBuffer / AudioClip::kSampleRate;
    state.counters["core_pct"] = 100.0 * spent.count() / audioSeconds;
}
BENCHMARK(BM_Mixer8Voices);

#ifdef SPRINT_WINDOW
void BM_TapToSoundBuffering(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    const auto device = engine::AudioDevice::Open(&error);
    if (!device) {
        state.SkipWithError(("no audio device: " + error).c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(device->bufferingSeconds());
    state.counters["buffer_frames"] = device->bufferFrames();
    state.counters["rate_hz"] = device->sampleRate();
    state.counters["buffering_ms"] = device->bufferingSeconds() * 1000.0;
}
BENCHMARK(BM_TapToSoundBuffering)->Iterations(1);
#endif

void BM_AudioAssetBytes(benchmark::State& state) {
    uintmax_t bytes = 0;
    int files = 0;
    for (auto _ : state) {
        bytes = 0;
        files = 0;
        for (const auto& entry :
             std::filesystem::directory_iterator(engine::Resources::Root() + "/Audio")) {
            bytes += entry.file_size();
            ++files;
        }
    }
    state.counters["files"] = files;
    state.counters["kbytes"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_AudioAssetBytes)->Iterations(1);

}  // namespace
