/*
 * Builds the vertex and index lists of the primitive shapes in code. Builder's Face, Rounded and
 * Cylinder add vertices and join them through Quad and Triangle. Winding is settled in Triangle
 * from the vertex normals, so callers may list corners in either direction but must give outward
 * normals. Each public function fills one Builder and moves the result out with Take.
 */
#include "engine/render/frame/MeshGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// A sphere comes to 13 rings of 17 vertices, 221 in all, and a capsule, with its second equator,
// to 238.
constexpr int kRoundSegments = 16;
constexpr int kRoundRingsPerHalf = 6;
constexpr int kBoneSegments = 8;
constexpr int kBoneRingsPerHalf = 3;

class Builder {
  public:
    // Indices are 16 bits wide, so one geometry can address at most 65536 vertices.
    uint16_t Vertex(const Vector3& position, const Vector3& normal) {
        geometry_.vertices.push_back({position, normal});
        return static_cast<uint16_t>(geometry_.vertices.size() - 1);
    }

    // Skips triangles without area (the poles of a round shape) and winds the rest to
    // face their normals' side.
    void Triangle(uint16_t a, uint16_t b, uint16_t c) {
        const MeshVertex& va = geometry_.vertices[a];
        const MeshVertex& vb = geometry_.vertices[b];
        const MeshVertex& vc = geometry_.vertices[c];
        const Vector3 face = glm::cross(vb.position - va.position, vc.position - va.position);
        // `face` is twice the triangle's area in length, compared here squared. A small threshold
        // is used instead of zero because rounding leaves pole vertices slightly apart.
        if (glm::dot(face, face) < 1e-14f) return;
        // Left-handed: a triangle is counter-clockwise on screen when its right-handed
        // face normal points away from the viewer.
        if (glm::dot(face, va.normal + vb.normal + vc.normal) > 0) std::swap(b, c);
        geometry_.indices.insert(geometry_.indices.end(), {a, b, c});
    }

    // Corners go round the edge, and the cut runs from a to c. Where two neighbouring corners meet
    // at a pole, one half has no area and is skipped while the other closes the cap.
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A flat rectangle centred on `centre`, spanning ±u and ±v, facing `normal`.
    void Face(const Vector3& centre, const Vector3& u, const Vector3& v, const Vector3& normal) {
        // Every face gets four vertices of its own, as neighbouring faces need different normals
        // at a shared corner.
        const uint16_t first = Vertex(centre - u - v, normal);
        Vertex(centre + u - v, normal);
        Vertex(centre + u + v, normal);
        Vertex(centre - u + v, normal);
        Quad(first, first + 1, first + 2, first + 3);
    }

    // Rings of `segments + 1` vertices (the seam is doubled) from the south pole to the
    // north pole of a sphere of `radius`; the southern half is centred at y `southY`,
    // the northern at `northY`, with a straight band between them when they differ.
    void Rounded(float radius, float southY, float northY, int segments, int ringsPerHalf) {
        std::vector<uint16_t> previous;
        std::vector<uint16_t> ring;
        // Each ring is joined to the one added before it, so rings must come in order from south
        // to north.
        const auto addRing = [&](float latitude, float centreY) {
            ring.clear();
            for (int s = 0; s <= segments; ++s) {
                const float longitude = 2 * kPi * static_cast<float>(s) / segments;
                // The normal depends on the angles alone, not on `centreY`, so both edges of a
                // capsule's straight band point level outward.
                const Vector3 normal{std::cos(latitude) * std::cos(longitude), std::sin(latitude),
                                     std::cos(latitude) * std::sin(longitude)};
                ring.push_back(Vertex(Vector3(0, centreY, 0) + radius * normal, normal));
            }
            if (!previous.empty())
                for (int s = 0; s < segments; ++s)
                    Quad(previous[s], previous[s + 1], ring[s + 1], ring[s]);
            std::swap(previous, ring);
        };
        // With 3 rings per half the latitudes are -90, -60, -30 and 0 degrees.
        for (int k = 0; k <= ringsPerHalf; ++k)
            addRing(-kPi / 2 + kPi / 2 * static_cast<float>(k) / ringsPerHalf, southY);
        // A sphere starts at 1, its equator being there already. When the halves stand apart, the
        // equator is repeated at `northY`, and joining the two makes the band.
        for (int k = northY > southY ? 0 : 1; k <= ringsPerHalf; ++k)
            addRing(kPi / 2 * static_cast<float>(k) / ringsPerHalf, northY);
    }

    void Cylinder(float radius, float halfHeight, int segments) {
        std::vector<uint16_t> bottom, top, bottomCap, topCap;
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2 * kPi * static_cast<float>(s) / segments;
            const Vector3 out{std::cos(angle), 0, std::sin(angle)};
            // Rim points are made twice, with outward normals for the side and vertical ones for
            // the caps, so that the edge is shaded sharp.
            bottom.push_back(Vertex(radius * out + Vector3(0, -halfHeight, 0), out));
            top.push_back(Vertex(radius * out + Vector3(0, halfHeight, 0), out));
            bottomCap.push_back(Vertex(radius * out + Vector3(0, -halfHeight, 0), {0, -1, 0}));
            topCap.push_back(Vertex(radius * out + Vector3(0, halfHeight, 0), {0, 1, 0}));
        }
        const uint16_t bottomCentre = Vertex({0, -halfHeight, 0}, {0, -1, 0});
        const uint16_t topCentre = Vertex({0, halfHeight, 0}, {0, 1, 0});
        for (int s = 0; s < segments; ++s) {
            Quad(bottom[s], bottom[s + 1], top[s + 1], top[s]);
            // Each cap is a fan around its centre vertex.
            Triangle(bottomCentre, bottomCap[s], bottomCap[s + 1]);
            Triangle(topCentre, topCap[s], topCap[s + 1]);
        }
    }

    // Leaves the builder without its geometry, so it comes last.
    MeshGeometry Take() { return std::move(geometry_); }

  private:
    MeshGeometry geometry_;
};

MeshGeometry Cube() {
    Builder b;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            Vector3 normal(0), u(0), v(0);
            normal[axis] = side;
            // u and v take the two other axes: for axis 1 and side 1 the face is centred at (0,
            // 0.5, 0), with u along z and v along x. Six faces make 24 vertices.
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            b.Face(normal * 0.5f, u, v, normal);
        }
    return b.Take();
}

}  // namespace

MeshGeometry MeshGeometry::Shape(MeshRenderer::Shape shape) {
    Builder b;
    switch (shape) {
        case MeshRenderer::Shape::Cube:
            return Cube();
        case MeshRenderer::Shape::Sphere:
            b.Rounded(0.5f, 0, 0, kRoundSegments, kRoundRingsPerHalf);
            break;
        case MeshRenderer::Shape::Capsule:
            // The halves are centred at -0.5 and 0.5 and add their radius of 0.5, so y runs from
            // -1 to 1.
            b.Rounded(0.5f, -0.5f, 0.5f, kRoundSegments, kRoundRingsPerHalf);
            break;
        case MeshRenderer::Shape::Cylinder:
            b.Cylinder(0.5f, 1, kRoundSegments);
            break;
        case MeshRenderer::Shape::Plane:
            // Face takes half extents: 5 each way gives a side of 10.
            b.Face({0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
            break;
        case MeshRenderer::Shape::Quad:
            b.Face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
            break;
    }
    return b.Take();
}

// A unit form for all bones: radius 1, with the rounded ends centred at y 0 and y 1, so y runs
// from -1 to 2. The real ends and radius come with each BoneInstance.
MeshGeometry MeshGeometry::BoneCapsule() {
    Builder b;
    b.Rounded(1, 0, 1, kBoneSegments, kBoneRingsPerHalf);
    return b.Take();
}

MeshGeometry MeshGeometry::SpriteQuad() {
    Builder b;
    b.Face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    return b.Take();
}

// Measured from the origin, not from the middle of the vertices, to match culling around a node's
// position. The cube gives about 0.866, the cylinder about 1.118, and a geometry without vertices
// 0.
float MeshGeometry::BoundingRadius() const {
    float radius = 0;
    for (const MeshVertex& v : vertices) radius = std::max(radius, glm::length(v.position));
    return radius;
}

}  // namespace engine
