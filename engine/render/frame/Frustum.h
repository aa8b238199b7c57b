#pragma once
// The six planes of a view-projection's clip volume, for skipping what a camera
// cannot see before it costs any vertex work.
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/MathTypes.h"

namespace engine {

class Frustum {
  public:
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the sphere lies wholly outside one of the planes.
    bool MayShow(const Vector3& centre, float radius) const;

  private:
    std::array<glm::vec4, 6> planes_;  // xyz: inward normal, w: offset; normalised
};

}  // namespace engine
