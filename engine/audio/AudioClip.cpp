/*
 * Resamples decoded PCM to stereo at kSampleRate by blending the two input frames around each
 * output frame; empty input or a rate that is not positive leaves a clip of zero frames.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float At(const PcmData& pcm, size_t frame, int side) {
    const int channel = pcm.channels == 1 ? 0 : side;
    return pcm.samples[frame * pcm.channels + channel];
}

}  // namespace

AudioClip::AudioClip(const PcmData& pcm) {
    const size_t in = pcm.frames();
    if (in == 0 || pcm.sampleRate <= 0) return;
    // Input frames per output frame. At 24000 Hz it is 0.5: 100 input frames become 200, and
    // output frame 3 lies at 1.5, halfway between input frames 1 and 2.
    const double step = static_cast<double>(pcm.sampleRate) / kSampleRate;
    const auto out = static_cast<size_t>(std::ceil(static_cast<double>(in) / step));
    samples_.resize(out * kChannels);
    for (size_t frame = 0; frame < out; ++frame) {
        const double where = frame * step;
        const auto first = std::min(static_cast<size_t>(where), in - 1);
        // Past the last input frame both neighbours are that frame, so its value is held instead
        // of reading beyond the samples.
        const size_t second = std::min(first + 1, in - 1);
        const auto blend = static_cast<float>(where - static_cast<double>(first));
        for (int side = 0; side < kChannels; ++side) {
            const float a = At(pcm, first, side);
            samples_[frame * kChannels + side] = a + (At(pcm, second, side) - a) * blend;
        }
    }
}

}  // namespace engine
