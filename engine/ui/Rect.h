#pragma once
#include <cmath>

#include "engine/core/MathTypes.h"

namespace engine {

// An axis-aligned rectangle; min is its lower left corner. Containment is half-open
// (min inclusive, max exclusive), so a point on the edge between two tiles hits one.
struct Rect {
    Vector2 min{0, 0};
    Vector2 max{0, 0};

    static Rect FromCenter(Vector2 center, Vector2 size) {
        const Vector2 half = glm::abs(size) * 0.5f;
        return {center - half, center + half};
    }
    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
    bool Contains(Vector2 p) const {
        return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }
};

}  // namespace engine
