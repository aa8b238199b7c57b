#pragma once
// A sound ready for the mixer: interleaved stereo floats at the mixer's rate, made
// once from decoded PCM (mono is spread to both sides, other rates are resampled
// linearly). Immutable after construction, so the mixer may read it from the audio
// callback while the game holds it.
#include <cstddef>
#include <vector>

#include "engine/audio/PcmData.h"

namespace engine {

class AudioClip {
  public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    explicit AudioClip(const PcmData& pcm);

    size_t frames() const { return samples_.size() / kChannels; }
    const float* data() const { return samples_.data(); }
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }

  private:
    std::vector<float> samples_;
};

}  // namespace engine
