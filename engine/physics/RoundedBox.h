#pragma once
// A collider's shape in world space: an oriented box "core" widened on every side by a
// radius. A box has radius 0; a capsule is a segment core (one non-zero half extent)
// with its radius; a sphere is a point core. One shape kind keeps every pair test the
// same code: the separating-axis test below.
#include "engine/core/MathTypes.h"

namespace engine {

struct Aabb {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};

    bool Overlaps(const Aabb& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
               other.min.y <= max.y && min.z <= other.max.z && other.min.z <= max.z;
    }
    Aabb Union(const Aabb& other) const {
        return {glm::min(min, other.min), glm::max(max, other.max)};
    }
};

struct RoundedBox {
    Vector3 center{0, 0, 0};
    Vector3 axes[3]{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit, world space
    Vector3 halfExtents{0, 0, 0};                      // of the core, world units
    float radius = 0;

    Aabb Bounds() const;
    RoundedBox Translated(const Vector3& offset) const;
};

// Whether `moving`, swept along `sweep` so that it ends where it is given, touches
// `fixed` anywhere on the way (start and end included). Never reports a touching pair
// as apart; rounded parts are tested on the cores' separating axes widened by the radii,
// so near rounded corners a pair can read as touching up to ~0.75 of the summed radii
// early.
bool SweptOverlap(const RoundedBox& moving, const Vector3& sweep, const RoundedBox& fixed);

}  // namespace engine
