#pragma once
#include <cstdint>

// The kind of the current level (GuanQia): a race against the NPC runners over
// hurdles, or the player alone on the gold scenery.
enum class GuanQiaType : int32_t {
    Normal_Type = 0,
    Gold_Type = 1,
};
