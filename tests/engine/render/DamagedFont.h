#pragma once
// For tests: the shipped font with one 4 KB block overwritten where one of its tables
// lies, as a damaged download or disk leaves it.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace font_test {

inline const std::string kShippedFont = SPRINT_ASSET_DIR "/Fonts/DejaVuSans-Bold.ttf";

enum class Fill { Zeros, Ones, Noise };

inline std::uint32_t BigEndian(const std::string& bytes, size_t at) {
    std::uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// Where the table starts in the file, 0 when the font has none.
inline size_t TableOffset(const std::string& font, std::string_view tag) {
    const size_t tables = BigEndian(font, 4) >> 16;
    for (size_t i = 0; i < tables; ++i)
        if (font.compare(12 + 16 * i, 4, tag) == 0) return BigEndian(font, 12 + 16 * i + 8);
    return 0;
}

inline std::string DamagedFont(std::string_view table, Fill fill, std::uint32_t seed = 1) {
    std::ifstream in(kShippedFont, std::ios::binary);
    std::string font{std::istreambuf_iterator<char>(in), {}};
    const size_t start = TableOffset(font, table);
    for (size_t i = start; i < start + 4096 && i < font.size(); ++i) {
        seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;  // xorshift32
        font[i] = static_cast<char>(fill == Fill::Zeros ? 0 : fill == Fill::Ones ? 0xFF : seed);
    }
    return font;
}

}  // namespace font_test
