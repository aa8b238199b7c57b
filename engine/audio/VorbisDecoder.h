#pragma once
// Ogg Vorbis files, mono or stereo, decoded whole (stb_vorbis).
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/PcmData.h"

namespace engine {

class VorbisDecoder {
  public:
    // Nullopt and `error` set when the bytes are not an Ogg Vorbis stream this can read.
    static std::optional<PcmData> Decode(std::span<const uint8_t> bytes, std::string& error);
};

}  // namespace engine
