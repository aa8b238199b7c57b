#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

// A runner's body drawn from its skeleton: a capsule of `boneRadius` from each of
// `bones` to its parent, in `color`, so the body follows the animated pose. The
// skeleton is the listed nodes reached from `rootBone` through listed nodes only:
// what else hangs on it (the meshes that dress the body, a worn wing) is no body.
class SkinnedMeshRenderer : public Renderer {
  public:
    Ref<Transform> rootBone;
    std::vector<Ref<Transform>> bones;
    float boneRadius = 0.06f;  // world units at the root bone's scale 1; grows with that scale

    void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
