/*
 * Builds the bytes by appending in call order, each call returning the object so that a file reads
 * as one chain. Nothing is checked, which lets tests write missing, misplaced or truncated chunks.
 */
#pragma once
// For tests: a RIFF WAVE file in memory, built chunk by chunk.
#include <cstdint>
#include <string_view>
#include <vector>

namespace audio_test {

class WavBytes {
  public:
    WavBytes& Tag(std::string_view tag) {
        bytes_.insert(bytes_.end(), tag.begin(), tag.end());
        return *this;
    }
    WavBytes& U16(uint16_t value) { return Le(value, 2); }
    WavBytes& U32(uint32_t value) { return Le(value, 4); }
    WavBytes& Bytes(const std::vector<uint8_t>& bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // The RIFF size stays 0; decoding succeeds with it in the tests, so the decoder does not
    // depend on that field.
    WavBytes& Header() { return Tag("RIFF").U32(0).Tag("WAVE"); }
    WavBytes& Fmt(uint16_t code, uint16_t channels, uint32_t rate, uint16_t bits) {
        // Bytes per frame: 2 channels of 16 bits give 4. The division drops a remainder, so mono
        // 12-bit gives 1.
        const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
        return Tag("fmt ")
            .U32(16)
            .U16(code)
            .U16(channels)
            .U32(rate)
            .U32(rate * align)
            .U16(align)
            .U16(bits);
    }
    // No pad byte follows an odd number of samples; append one before adding another chunk.
    WavBytes& Data(const std::vector<uint8_t>& samples) {
        return Tag("data").U32(static_cast<uint32_t>(samples.size())).Bytes(samples);
    }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

  private:
    // Lowest byte first, as RIFF stores numbers: U16(0x0102) appends 02, then 01.
    WavBytes& Le(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
    std::vector<uint8_t> bytes_;
};

}  // namespace audio_test
