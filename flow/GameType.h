#pragma once
#include <cstdint>

// Which kind of race is run: the guided first race or any other.
enum class GameType : int32_t {
    GUIDE_TYPE = 0,   // played once on a fresh install
    NORMAL_TYPE = 1,  // every other race
};
