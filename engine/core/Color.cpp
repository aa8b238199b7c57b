/*
 * Parses HTML hex colours by turning each pair of digits into one channel. Any bad character makes
 * the whole parse fail, so a partly read colour is never returned.
 */
#include "engine/core/Color.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Needs text[at + 1] to exist, which the length check in ParseHtmlString ensures. "80" gives 128 /
// 255, about 0.502.
std::optional<float> Channel(std::string_view text, size_t at) {
    const int high = HexDigit(text[at]);
    const int low = HexDigit(text[at + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    return static_cast<float>(high * 16 + low) / 255.0f;
}

}  // namespace

std::optional<Color> Color::ParseHtmlString(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Six digits fill only the first three entries, leaving alpha at 1.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i * 2 < text.size(); ++i) {
        auto value = Channel(text, i * 2);
        if (!value) return std::nullopt;
        channels[i] = *value;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
