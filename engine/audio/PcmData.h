#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// Decoded sound as it came from its file: interleaved samples in -1..1.
struct PcmData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;

    size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

}  // namespace engine
