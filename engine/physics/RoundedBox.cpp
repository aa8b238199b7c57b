// The swept test is the separating-axis test between the moving core stretched along
// the sweep (a convex polytope) and the fixed core. Its candidate axes are the face
// normals of both boxes, the cross products of their edges, and the cross products of
// the sweep with every box edge (the stretched polytope's extra faces and edge).
// Degenerate cross products (parallel edges, no sweep) are skipped: they cannot
// separate anything the face normals do not. Everything is expressed in the fixed
// box's frame, so its own projections are a dot product with its half extents.
#include "engine/physics/RoundedBox.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Frame {
    Vector3 offset;  // moving center relative to the fixed one
    Vector3 sweep;   // the moving shape came from offset - sweep
    Vector3 movingAxes[3];
    Vector3 movingHalf;
    Vector3 fixedHalf;
    float margin;  // summed radii
};

float AbsDot(const Vector3& a, const Vector3& b) {
    return std::abs(glm::dot(a, b));
}

// `length` is the axis' length: the radii project to margin × length.
bool Separates(const Frame& f, const Vector3& axis, float length = 1) {
    const float fixedReach = glm::dot(f.fixedHalf, glm::abs(axis));
    const float movingReach = f.movingHalf.x * AbsDot(axis, f.movingAxes[0]) +
                              f.movingHalf.y * AbsDot(axis, f.movingAxes[1]) +
                              f.movingHalf.z * AbsDot(axis, f.movingAxes[2]);
    const float reach = fixedReach + movingReach + f.margin * length;
    const float end = glm::dot(axis, f.offset);
    const float start = end - glm::dot(axis, f.sweep);
    return std::min(start, end) > reach || std::max(start, end) < -reach;
}

bool SeparatesCross(const Frame& f, const Vector3& a, const Vector3& b) {
    const Vector3 axis = glm::cross(a, b);
    const float length2 = glm::dot(axis, axis);
    if (length2 <= 1e-10f * glm::dot(a, a) * glm::dot(b, b)) return false;
    return Separates(f, axis, std::sqrt(length2));
}

}  // namespace

Aabb RoundedBox::Bounds() const {
    const Vector3 reach = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y +
                          glm::abs(axes[2]) * halfExtents.z + Vector3(radius);
    return {center - reach, center + reach};
}

RoundedBox RoundedBox::Translated(const Vector3& offset) const {
    RoundedBox moved = *this;
    moved.center += offset;
    return moved;
}

bool SweptOverlap(const RoundedBox& moving, const Vector3& sweep, const RoundedBox& fixed) {
    const auto toFixed = [&fixed](const Vector3& v) {
        return Vector3(glm::dot(v, fixed.axes[0]), glm::dot(v, fixed.axes[1]),
                       glm::dot(v, fixed.axes[2]));
    };
    Frame f;
    f.offset = toFixed(moving.center - fixed.center);
    f.sweep = toFixed(sweep);
    for (int i = 0; i < 3; ++i) f.movingAxes[i] = toFixed(moving.axes[i]);
    f.movingHalf = moving.halfExtents;
    f.fixedHalf = fixed.halfExtents;
    f.margin = moving.radius + fixed.radius;

    static const Vector3 kFixedAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const Vector3& axis : kFixedAxes)
        if (Separates(f, axis)) return false;
    for (const Vector3& axis : f.movingAxes)  // unit: rotations keep lengths
        if (Separates(f, axis)) return false;
    for (const Vector3& a : kFixedAxes)
        for (const Vector3& b : f.movingAxes)
            if (SeparatesCross(f, a, b)) return false;
    for (const Vector3& edge : kFixedAxes)
        if (SeparatesCross(f, f.sweep, edge)) return false;
    for (const Vector3& edge : f.movingAxes)
        if (SeparatesCross(f, f.sweep, edge)) return false;
    return true;
}

}  // namespace engine
