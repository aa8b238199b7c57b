/*
 * Reads the sequence length from the lead byte's top bits, then gathers the payload bits of the
 * bytes after it.
 */
#include "engine/services/Utf8.h"

namespace engine {

std::vector<char32_t> DecodeUtf8(std::string_view utf8) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80         ? 1
                           : lead >> 5 == 0x6  ? 2
                           : lead >> 4 == 0xE  ? 3
                           : lead >> 3 == 0x1E ? 4
                                               : 0;
        // Masks off the length bits: for 3 bytes, 0x7F >> 3 is 0x0F, the lead's four payload bits.
        char32_t value = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = length > 0 && i + length <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = next >> 6 == 0x2;
            value = value << 6 | (next & 0x3F);
        }
        out.push_back(valid ? value : U'\uFFFD');
        // A failed sequence skips only its lead byte, so a good character right after it still
        // decodes.
        i += valid ? length : 1;
    }
    return out;
}

}  // namespace engine
