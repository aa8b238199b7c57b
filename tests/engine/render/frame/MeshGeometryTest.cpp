/*
 * Checks generated meshes by their vertices and indices alone, without drawing them. The basic
 * shapes are measured for extent, unit normals and the side they face. The bone capsule is held to
 * a stricter layout, in which each vertex can be traced to one of its two ends by position and
 * normal.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/frame/MeshGeometry.h"

using namespace engine;

namespace {

using Shape = MeshRenderer::Shape;

// A failed ASSERT leaves only this helper; the calling test carries on with its own checks.
void ExpectUnitNormals(const MeshGeometry& mesh) {
    for (const MeshVertex& v : mesh.vertices) ASSERT_NEAR(glm::length(v.normal), 1, 1e-4f);
}

TEST(MeshGeometryTest, ShapesHaveTheSizesMeshRendererDocuments) {
    struct Case {
        Shape shape;
        Vector3 half;  // half extent along each axis
        // False for the flat shapes, which pass through the origin: a face centre there is at
        // right angles to its normal, the dot product is 0, and the outward check could not hold.
        bool closed;
    };
    // Half extents, so the capsule and cylinder are 2 high and 1 across, and the plane is 10 by
    // 10.
    const Case cases[] = {
        {Shape::Cube, {0.5f, 0.5f, 0.5f}, true}, {Shape::Sphere, {0.5f, 0.5f, 0.5f}, true},
        {Shape::Capsule, {0.5f, 1, 0.5f}, true}, {Shape::Cylinder, {0.5f, 1, 0.5f}, true},
        {Shape::Plane, {5, 0, 5}, false},        {Shape::Quad, {0.5f, 0.5f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        const MeshGeometry mesh = MeshGeometry::Shape(c.shape);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // Starts inside out, so the first vertex replaces both bounds. An empty mesh would keep
        // these values and fail the extent checks.
        Vector3 low(1e9f), high(-1e9f);
        for (const MeshVertex& v : mesh.vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(low[axis], -c.half[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(high[axis], c.half[axis], 1e-4f) << "axis " << axis;
        }
        ExpectUnitNormals(mesh);
        if (!c.closed) continue;
        // Centred solids: every face looks away from the middle.
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            // The normals are summed and not averaged, since only the sign of the dot product
            // matters. They are the stored vertex normals; the winding of the triangle plays no
            // part.
            Vector3 centre(0), normal(0);
            for (size_t k = 0; k < 3; ++k) {
                centre += mesh.vertices[mesh.indices[i + k]].position / 3.0f;
                normal += mesh.vertices[mesh.indices[i + k]].normal;
            }
            ASSERT_GT(glm::dot(centre, normal), 0) << "triangle " << i / 3;
        }
    }
}

TEST(MeshGeometryTest, FlatShapesFaceTheirDocumentedSide) {
    struct Case {
        Shape shape;
        Vector3 facing;
    };
    // The vertex list is a member of a temporary mesh, which the range-for keeps alive until its
    // loop ends.
    for (const Case& c : {Case{Shape::Plane, {0, 1, 0}}, Case{Shape::Quad, {0, 0, -1}}})
        for (const MeshVertex& v : MeshGeometry::Shape(c.shape).vertices)
            EXPECT_EQ(v.normal, c.facing) << static_cast<int>(c.shape);
}

// The capsule has radius 1 and its axis runs from y = 0 to y = 1, so position minus normal lands
// on the centre of the vertex's own end. For example, (1, 1, 0) with normal (1, 0, 0) gives (0, 1,
// 0), the top end.
TEST(MeshGeometryTest, TheBoneCapsuleTellsEachVertexItsEnd) {
    const MeshGeometry capsule = MeshGeometry::BoneCapsule();
    ExpectUnitNormals(capsule);
    int ends[2] = {0, 0};
    for (const MeshVertex& v : capsule.vertices) {
        const Vector3 axisPoint = v.position - v.normal;
        EXPECT_NEAR(axisPoint.x, 0, 1e-5f);
        EXPECT_NEAR(axisPoint.z, 0, 1e-5f);
        const bool top = std::abs(axisPoint.y - 1) < 1e-5f;
        // Has to stop the test when neither end matches, because everything below takes "not top"
        // to mean the bottom.
        ASSERT_TRUE(top || std::abs(axisPoint.y) < 1e-5f) << axisPoint.y;
        // A round end only bulges away from the other end.
        EXPECT_TRUE(top ? v.normal.y >= -1e-5f : v.normal.y <= 1e-5f);
        ++ends[top ? 1 : 0];
    }
    EXPECT_EQ(ends[0], ends[1]) << "both ends alike";
}

}  // namespace
