/*
 * Checks the overlap and bounds of boxes that can carry a rounding radius. Two helpers build the
 * shapes, and a table of named cases gives each pair of shapes, a sweep and the expected answer.
 * Each row runs twice, the second time with the two shapes in swapped roles. A separate test
 * checks the axis-aligned bounds of a turned shape with a radius.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/RoundedBox.h"

using namespace engine;

namespace {

// The axes are the turned unit vectors, so they stay perpendicular and of length one. The radius
// is left as RoundedBox initialises it.
RoundedBox Box(Vector3 center, Vector3 half, float yawDegrees = 0) {
    RoundedBox box;
    box.center = center;
    box.halfExtents = half;
    const Quaternion q = QuaternionFromEuler({0, yawDegrees, 0});
    box.axes[0] = q * Vector3(1, 0, 0);
    box.axes[1] = q * Vector3(0, 1, 0);
    box.axes[2] = q * Vector3(0, 0, 1);
    return box;
}

// A capsule with its core along `axis` (0/1/2 = x/y/z).
RoundedBox Capsule(Vector3 center, int axis, float coreHalf, float radius) {
    // Starts from a point and stretches it along one axis, so a `coreHalf` of 0 gives a sphere.
    RoundedBox capsule = Box(center, {0, 0, 0});
    // The core excludes the rounded ends. Standing at y 1.25 with a core half of 0.5 and a radius
    // of 0.3, a capsule reaches down to 0.45, just inside a top face at 0.5.
    capsule.halfExtents[axis] = coreHalf;
    capsule.radius = radius;
    return capsule;
}

// `moving` is placed where its motion ends, and `sweep` is the displacement that brought it there.
// The sphere at z 5.3 with a sweep of 0.6 therefore started at 4.7.
struct OverlapCase {
    std::string name;
    RoundedBox moving;
    Vector3 sweep;
    RoundedBox fixed;
    bool touches;
};

TEST(RoundedBoxTest, SweptOverlap) {
    const RoundedBox unitBox = Box({0, 0, 0}, {0.5f, 0.5f, 0.5f});
    // Fills only z 4.95 to 5.05, so a check of the start and end places alone would miss the
    // sphere that goes from 4.7 to 5.3.
    const RoundedBox thinGate = Box({0, 0, 5}, {2, 1, 0.05f});
    const std::vector<OverlapCase> cases = {
        {"boxes sharing a face", Box({1, 0, 0}, {0.5f, 0.5f, 0.5f}), {}, unitBox, true},
        {"boxes a hair apart", Box({1.01f, 0, 0}, {0.5f, 0.5f, 0.5f}), {}, unitBox, false},
        // Turned 45 degrees, a unit box reaches 0.707 along x: these touch only turned.
        {"turned box reaching across",
         Box({1.15f, 0, 0}, {0.5f, 0.5f, 0.5f}, 45),
         {},
         unitBox,
         true},
        {"turned box short of it", Box({1.25f, 0, 0}, {0.5f, 0.5f, 0.5f}, 45), {}, unitBox, false},
        {"capsule within its radius of a face",
         Capsule({0.75f, 0, 0}, 1, 0.5f, 0.3f),
         {},
         unitBox,
         true},
        {"capsule beyond its radius of a face",
         Capsule({0.85f, 0, 0}, 1, 0.5f, 0.3f),
         {},
         unitBox,
         false},
        {"capsule end over the top face", Capsule({0, 1.25f, 0}, 1, 0.5f, 0.3f), {}, unitBox, true},
        {"capsule end clear of the top face",
         Capsule({0, 1.35f, 0}, 1, 0.5f, 0.3f),
         {},
         unitBox,
         false},
        // Segments crossing 0.3 apart.
        {"crossed capsules whose radii bridge the gap",
         Capsule({0, 0.3f, 0}, 0, 1, 0.16f),
         {},
         Capsule({0, 0, 0}, 2, 1, 0.16f),
         true},
        {"crossed capsules with a gap",
         Capsule({0, 0.3f, 0}, 2, 1, 0.1f),
         {},
         Capsule({0, 0, 0}, 0, 1, 0.1f),
         false},
        {"sphere sweeping through a thin gate",
         Capsule({0, 0, 5.3f}, 1, 0, 0.05f),
         {0, 0, 0.6f},
         thinGate,
         true},
        {"sphere stopping short of the gate",
         Capsule({0, 0, 4.85f}, 1, 0, 0.05f),
         {0, 0, 0.5f},
         thinGate,
         false},
        {"sphere swept past the gate's side",
         Capsule({2.2f, 0, 5.5f}, 1, 0, 0.05f),
         {0, 0, 1},
         thinGate,
         false},
        // Diagonal paths (x + z = 1.4 and 0.8) whose bounds both cover the box.
        {"diagonal sweep past a corner",
         Capsule({1.7f, 0, -0.3f}, 1, 0, 0.1f),
         {2, 0, -2},
         unitBox,
         false},
        {"diagonal sweep through a corner",
         Capsule({1.5f, 0, -0.7f}, 1, 0, 0.1f),
         {2, 0, -2},
         unitBox,
         true},
        {"box swept through a turned slab",
         Box({0, 0, 3}, {0.2f, 0.2f, 0.2f}),
         {0, 0, 6},
         Box({0, 0, 0}, {1, 1, 0.02f}, 30),
         true},
    };
    // In the swapped call the old moving shape stands at its starting place, and the fixed one
    // moves by the reversed sweep, ending at its own centre minus the sweep. The relative motion
    // is unchanged, so the answer must be too.
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(SweptOverlap(c.moving, c.sweep, c.fixed), c.touches) << c.name;
        // The relation is symmetric once the sweep is turned around.
        EXPECT_EQ(
            SweptOverlap(c.fixed.Translated(-c.sweep), -c.sweep, c.moving.Translated(-c.sweep)),
            c.touches)
            << c.name << " (roles swapped)";
    }
}

TEST(RoundedBoxTest, BoundsCoverTurnedCoreAndRadius) {
    // The core is flat along its own z, so after the quarter turn only the radius is left along
    // world x.
    RoundedBox shape = Box({1, 2, 3}, {1, 0.5f, 0}, 90);
    shape.radius = 0.25f;
    const Aabb bounds = shape.Bounds();
    // Turned a quarter about y, the core's x extent lies along z.
    EXPECT_NEAR(bounds.min.x, 1 - 0.25f, 1e-5f);
    EXPECT_NEAR(bounds.max.x, 1 + 0.25f, 1e-5f);
    // A turn about y leaves the y extent alone: 0.5 of core plus 0.25 of radius.
    EXPECT_NEAR(bounds.min.y, 2 - 0.75f, 1e-5f);
    EXPECT_NEAR(bounds.min.z, 3 - 1.25f, 1e-5f);
    EXPECT_NEAR(bounds.max.z, 3 + 1.25f, 1e-5f);
}

}  // namespace
