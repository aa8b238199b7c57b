#pragma once
// RIFF WAVE files: integer PCM of 8, 16, 24 or 32 bits or 32-bit float, mono or
// stereo, at any rate. Other chunks are skipped; a file that ends inside its data
// chunk keeps the whole frames it has.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/PcmData.h"

namespace engine {

class WavDecoder {
  public:
    // Nullopt and `error` set when the bytes are not a WAVE file this can read.
    static std::optional<PcmData> Decode(std::span<const uint8_t> bytes, std::string& error);
};

}  // namespace engine
