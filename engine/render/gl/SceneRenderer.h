#pragma once
// Draws the 3D world of the current World with GL ES 3.0: MeshRenderer primitives,
// SkinnedMeshRenderer bodies as a capsule per bone with a blob shadow on the ground
// under each, and the particles of shown emitters, lit by one directional light and
// ambient, in RenderSettings' linear fog. Everything is instanced: one draw per shape
// and blending per camera, plus the bones, shadows and particles, so a frame costs a
// handful of draws whatever the number of objects. It only reads the scene.
// Construct, use and destroy it with a GL ES 3.0 context current. A shader that does
// not build is logged once by name and its pass draws nothing.
#include <array>
#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/frame/InstanceBatches.h"
#include "engine/render/frame/ParticleSimulation.h"
#include "engine/render/frame/SceneCollector.h"
#include "engine/render/frame/Viewport.h"
#include "engine/render/gl/Gl.h"

namespace engine {

class Camera;
class GpuMesh;
class ProgramCache;
class ShaderProgram;
class Transform;

class SceneRenderer {
  public:
    // cache: where its programs may come from and be kept; null compiles them.
    explicit SceneRenderer(const ProgramCache* cache = nullptr);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Every enabled camera of the current world in rising depth, into the viewport:
    // each clears depth, the first also colour (to the fog colour when fog is on, else
    // its background). Objects under a Canvas are left out. deltaSeconds: the frame's
    // real length; particles advance by it times Time::timeScale().
    void Draw(const Viewport& viewport, float deltaSeconds);
    // The renderers of one subtree (Canvas or not), without fog or particles, over
    // what the viewport holds: depth is cleared inside the viewport first. The light
    // is turned by `lightTurn`, for a view that does not look along +z as the cameras
    // that the light is set for do.
    void DrawSubtree(const Transform& root, const glm::mat4& viewProjection,
                     const Quaternion& lightTurn, const Viewport& viewport);

    // GL draw calls, and triangles they drew, since the last Draw began (DrawSubtree
    // calls after it included).
    int drawCalls() const { return drawCalls_; }
    long trianglesDrawn() const { return triangles_; }

  private:
    struct Uniforms {
        GLint viewProjection = -1, eye = -1, lightDirection = -1, light = -1;
        GLint fogColor = -1, fog = -1, right = -1, up = -1;
    };
    struct Pass {
        glm::mat4 viewProjection;
        Vector3 eye{0};
        Vector3 right{1, 0, 0};  // the camera's axes, for particles
        Vector3 up{0, 1, 0};
        bool fog = false;
        Quaternion lightTurn{1, 0, 0, 0};
    };
    enum Program { kShapes, kBones, kSprites, kProgramCount };

    void CollectCameras();
    void Begin(const Viewport& viewport);
    void End();
    void DrawPass(const Pass& pass, const ParticleSimulation* particles);
    void SetUniforms(const Pass& pass);
    bool Use(Program program);
    void DrawShapes(bool seeThrough);
    void DrawBones(bool seeThrough);
    void DrawSprites(const InstanceBatches::Range& range, const Vector3& right, const Vector3& up);
    void DrawInstanced(const GpuMesh& mesh, int instances);
    void SetBlending(bool seeThrough);

    std::array<std::unique_ptr<ShaderProgram>, kProgramCount> programs_;
    std::array<Uniforms, kProgramCount> uniforms_;
    std::array<std::unique_ptr<GpuMesh>, InstanceBatches::kShapeCount> shapeMeshes_;
    std::unique_ptr<GpuMesh> boneMesh_;
    std::unique_ptr<GpuMesh> spriteMesh_;
    GLuint instanceBuffer_ = 0;

    SceneCollector collector_;
    ParticleSimulation particles_;
    InstanceBatches batches_;
    std::vector<const Camera*> cameras_;
    int drawCalls_ = 0;
    long triangles_ = 0;
};

}  // namespace engine
