#pragma once
// What one camera draws of a collected frame, as instance records packed into one
// byte buffer for a single upload: a run of records per shape and blending, one per
// bone blending, then the shadows and the particles. Records outside the camera's
// frustum are left out; see-through records are ordered far to near within their run.
// The buffers keep their memory from frame to frame.
#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/frame/SceneCollector.h"

namespace engine {

class ParticleSimulation;

// Instance records as the shaders read them (attributes 2 and up).
struct ShapeInstance {
    float position[3];
    float rotation[4];  // quaternion x, y, z, w
    float scale[3];
    float color[4];
};
struct BoneInstance {
    float from[3];
    float radius;
    float to[3];
    float color[4];
};
struct SpriteInstance {
    float centre[3];
    float size;  // across, world units
    float color[4];
};

class InstanceBatches {
  public:
    static constexpr int kShapeCount = 6;
    static constexpr float kShadowAlpha = 0.35f;

    struct Range {
        size_t offset = 0;  // bytes into bytes()
        int count = 0;      // records
    };

    // particles may be null (nothing to draw of them).
    void Build(const SceneCollector& scene, const ParticleSimulation* particles,
               const glm::mat4& viewProjection);

    const std::vector<unsigned char>& bytes() const { return bytes_; }
    Range shapes(MeshRenderer::Shape shape, bool seeThrough) const {
        return ranges_[static_cast<int>(shape) + (seeThrough ? kShapeCount : 0)];
    }
    Range bones(bool seeThrough) const { return ranges_[kBoneRun + (seeThrough ? 1 : 0)]; }
    Range shadows() const { return ranges_[kShadowRun]; }
    Range particles() const { return ranges_[kParticleRun]; }

  private:
    static constexpr int kBoneRun = 2 * kShapeCount;
    static constexpr int kShadowRun = kBoneRun + 2;
    static constexpr int kParticleRun = kShadowRun + 1;
    static constexpr int kRunCount = kParticleRun + 1;

    // By clip-space depth, which orders both perspective and orthographic views.
    void SortFarToNear(std::vector<uint32_t>& run, const glm::mat4& viewProjection, bool bones,
                       const SceneCollector& scene);

    std::array<std::vector<uint32_t>, kBoneRun + 2> chosen_;  // indices into the scene's lists
    std::vector<std::pair<float, uint32_t>> sortScratch_;
    std::array<Range, kRunCount> ranges_{};
    std::vector<unsigned char> bytes_;
};

}  // namespace engine
