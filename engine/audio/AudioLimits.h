#pragma once
// What a sound clip may be, checked before it is decoded whole: a damaged or hostile
// file must not make the game allocate gigabytes or play for hours.
#include <cstddef>
#include <optional>
#include <string>

#include "engine/audio/PcmData.h"

namespace engine {

class AudioLimits {
  public:
    AudioLimits() = delete;

    static constexpr size_t kLargestFile = 16u << 20;
    static constexpr int kLongestSeconds = 600;
    static constexpr int kMaxChannels = 2;
    static constexpr int kLowestRate = 8000;
    static constexpr int kHighestRate = 192000;

    // Why a clip of this rate and channel count is refused, nullopt when it is not.
    static std::optional<std::string> RefusedLayout(const PcmData& clip);
    // The most frames a clip at this rate may hold.
    static size_t LongestClip(int sampleRate);
};

}  // namespace engine
