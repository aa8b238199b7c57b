#pragma once
#include <cstdint>

// Style of a hurdle row, set on each row marker of a layout. Only two hurdle groups
// exist: Type_000 has its own, every other style places the Type_001 group. Stored
// as numbers in layouts: keep the values.
enum class HurlesStyle : uint8_t {
    Type_000 = 0,
    Type_001 = 1,
    Type_002 = 2,
    Type_003 = 3,
};
