/*
 * Judges a clip's channel count and rate, and turns an accepted rate into the frame cap that both
 * decoders apply.
 */
#include "engine/audio/AudioLimits.h"

namespace engine {

std::optional<std::string> AudioLimits::RefusedLayout(const PcmData& clip) {
    if (clip.channels >= 1 && clip.channels <= kMaxChannels && clip.sampleRate >= kLowestRate &&
        clip.sampleRate <= kHighestRate)
        return std::nullopt;
    return "unsupported layout: " + std::to_string(clip.channels) + " channels at " +
           std::to_string(clip.sampleRate) + " Hz";
}

size_t AudioLimits::LongestClip(int sampleRate) {
    // At 48000 Hz this is 28,800,000 frames.
    return static_cast<size_t>(sampleRate) * kLongestSeconds;
}

}  // namespace engine
