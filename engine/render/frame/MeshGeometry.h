#pragma once
// Triangle meshes of the shapes the scene renderer draws, built on the CPU so that
// their sizes and facing can be checked without a GL context. Every triangle is wound
// so that it is front-facing (counter-clockwise on screen) when seen from the side its
// normals point to, in the engine's left-handed world.
#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  // three per triangle

    // The primitive of MeshRenderer, at the sizes it documents.
    static MeshGeometry Shape(MeshRenderer::Shape shape);
    // A capsule of radius 1 whose axis runs from y 0 to y 1: a vertex's position minus
    // its normal is 0 or 1 along y, the end it belongs to, so that a shader can stretch
    // the axis between two bones without stretching the round ends.
    static MeshGeometry BoneCapsule();
    // A square from -0.5 to 0.5 in x and y, for sprites placed by a shader.
    static MeshGeometry SpriteQuad();

    // Radius of the sphere around the origin that holds every vertex.
    float BoundingRadius() const;
};

}  // namespace engine
