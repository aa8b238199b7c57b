#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// One primitive shape in the node's space, scaled by the node. Sizes at scale 1:
// cube 1 × 1 × 1; sphere of diameter 1; capsule and cylinder of diameter 1 and height
// 2 along y; plane 10 × 10 in x-z facing +y; quad 1 × 1 in x-y facing -z. All are
// centred on the node. Bigger models are small hierarchies of these.
class MeshRenderer : public Renderer {
  public:
    // Stored as these numbers in assets.
    enum class Shape { Cube = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Plane = 4, Quad = 5 };

    Shape shape = Shape::Cube;

    void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
