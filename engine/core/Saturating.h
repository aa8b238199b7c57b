#pragma once
// 32-bit arithmetic that stops at the ends of the range instead of wrapping: saved
// counters (gold, the level) come from a store a player or a damaged file can fill
// with any value, and a wrap would turn progress into its opposite.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {

constexpr int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

constexpr int32_t SaturatingAdd(int32_t total, int32_t change) {
    return ClampToInt32(static_cast<int64_t>(total) + change);
}

// total − change; negating INT_MIN is itself out of range, hence the wide type.
constexpr int32_t SaturatingSubtract(int32_t total, int32_t change) {
    return ClampToInt32(static_cast<int64_t>(total) - change);
}

}  // namespace engine
