#pragma once
#include <optional>
#include <string_view>

namespace engine {

// RGBA with channels in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    // Channel by channel: a colour tinted by another.
    Color operator*(const Color& tint) const {
        return {r * tint.r, g * tint.g, b * tint.b, a * tint.a};
    }

    // "#RRGGBB" or "#RRGGBBAA", hex digits of either case; nullopt when malformed.
    static std::optional<Color> ParseHtmlString(std::string_view text);
};

}  // namespace engine
