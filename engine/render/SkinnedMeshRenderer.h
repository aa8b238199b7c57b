#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

// A runner's body drawn from its skeleton: a capsule of `boneRadius` from every node
// below `rootBone` to its parent, in `color`, so the body follows the animated pose.
class SkinnedMeshRenderer : public Renderer {
  public:
    Ref<Transform> rootBone;
    float boneRadius = 0.06f;  // world units at the root bone's scale 1; grows with that scale

    void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
