#pragma once
#include "engine/core/MathTypes.h"

namespace engine {

// What a pointer hook or listener learns about the primary pointer. Positions are
// screen pixels with the origin at the bottom left.
struct PointerEventData {
    Vector2 position{0, 0};
    Vector2 pressPosition{0, 0};
    // Movement since the previous drag event; for the first one, since the press.
    Vector2 delta{0, 0};
};

}  // namespace engine
