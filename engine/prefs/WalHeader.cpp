/*
 * Judges a write-ahead log header by recomputing its checksum, after the cheaper tests of length,
 * magic, version and page size. The length test must come first, because the two readers index the
 * bytes without a bounds check.
 */
#include "engine/prefs/WalHeader.h"

#include <cstdint>

namespace engine {
namespace {

constexpr std::size_t kHeaderBytes = 32;
constexpr uint32_t kMagicLittleEndianSums = 0x377f0682;
constexpr uint32_t kMagicBigEndianSums = 0x377f0683;
constexpr uint32_t kVersion = 3007000;

// Header fields are big-endian.
uint32_t BigEndianAt(std::string_view bytes, std::size_t at) {
    uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

uint32_t LittleEndianAt(std::string_view bytes, std::size_t at) {
    uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// A power of two has a single bit set, so 4096 & 4095 is 0, while 4100 & 4099 is not.
bool IsPageSize(uint32_t size) {
    // 65536 is stored as 1.
    return size == 1 || (size >= 512 && size <= 32768 && (size & (size - 1)) == 0);
}

}  // namespace

bool WalHeaderIsSound(std::string_view header) {
    if (header.size() < kHeaderBytes) return false;
    const uint32_t magic = BigEndianAt(header, 0);
    if (magic != kMagicLittleEndianSums && magic != kMagicBigEndianSums) return false;
    if (BigEndianAt(header, 4) != kVersion || !IsPageSize(BigEndianAt(header, 8))) return false;
    // The magic only picks the byte order of the words being summed; the stored sums are
    // big-endian either way.
    const bool bigEndian = magic == kMagicBigEndianSums;
    uint32_t s0 = 0, s1 = 0;
    // Six words in three pairs. Each sum takes in the other, so words that change places alter the
    // result; unsigned overflow wraps, which the format relies on.
    for (std::size_t at = 0; at < 24; at += 8) {
        s0 += (bigEndian ? BigEndianAt(header, at) : LittleEndianAt(header, at)) + s1;
        s1 += (bigEndian ? BigEndianAt(header, at + 4) : LittleEndianAt(header, at + 4)) + s0;
    }
    return s0 == BigEndianAt(header, 24) && s1 == BigEndianAt(header, 28);
}

}  // namespace engine
