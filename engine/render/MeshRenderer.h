#pragma once
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Renderer.h"

namespace engine {

// One primitive shape in the node's space, scaled by the node. Sizes at scale 1:
// cube 1 × 1 × 1; sphere of diameter 1; capsule and cylinder of diameter 1 and height
// 2 along y; plane 10 × 10 in x-z facing +y; quad 1 × 1 in x-y facing -z. All are
// centred on the node. Bigger models are small hierarchies of these.
//
// A row of the same shape (the fans of a stand, the boards along a track) is one node
// with `copies`: copy i stands i × copyStep from the node (metres along the node's own
// axes, its scale aside) in its own colour, alpha 0 leaving its place empty; `color`
// is then unused. A row costs one object however long it is.
class MeshRenderer : public Renderer {
  public:
    // Stored as these numbers in assets.
    enum class Shape { Cube = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Plane = 4, Quad = 5 };
    struct Copy {
        Color color;
        void Reflect(FieldVisitor& v);
    };

    Shape shape = Shape::Cube;
    std::vector<Copy> copies;
    Vector3 copyStep{0};

    void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
