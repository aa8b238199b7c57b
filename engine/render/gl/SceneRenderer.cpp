/*
 * Draws the scene with instancing: the collector lists what is visible, the batches pack it into
 * one byte array, and each pass uploads that array and draws ranges of it. Draw handles the
 * current world, one pass per active camera, and also advances the particles; DrawSubtree makes a
 * single pass with a matrix from the caller. Both wrap their passes in Begin and End, and share
 * the collector, batches and instance buffer, so each call replaces what the previous one
 * gathered.
 */
#include "engine/render/gl/SceneRenderer.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GpuMesh.h"
#include "engine/render/gl/SceneShaders.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine {
namespace {

// Towards the light: high, behind the cameras that follow the runners along +z, a
// little to the left, so the faces the player sees are lit.
const Vector3 kLightDirection = glm::normalize(Vector3(-0.35f, 1.0f, -0.55f));
constexpr float kAmbient = 0.55f;
constexpr float kDiffuse = 0.5f;

// Locations of the per-instance inputs, which the shaders must use under the same numbers. Their
// meaning depends on the mesh: kInstance0 carries a shape's position, a bone's start or a sprite's
// centre.
enum Attribute : GLuint { kInstance0 = 2, kInstance1 = 3, kInstance2 = 4, kInstanceColor = 5 };

// With a buffer bound to GL_ARRAY_BUFFER, GL takes the pointer argument as a byte offset into it.
const void* At(size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

// Captures whichever buffer is bound to GL_ARRAY_BUFFER, so the instance buffer must be bound and
// the target vertex array current.
void PointFloats(GLuint attribute, int count, size_t stride, size_t offset) {
    glVertexAttribPointer(attribute, count, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          At(offset));
}

// A divisor of 1 moves the attribute on once per instance instead of once per vertex. The vertex
// array remembers this, so doing it at construction is enough; the array is left bound.
void EnableInstanced(const GpuMesh& mesh, std::initializer_list<GLuint> attributes) {
    glBindVertexArray(mesh.vertexArray());
    for (GLuint attribute : attributes) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
    }
}

// Planes and quads can be seen from behind, so they are drawn without culling; on the other shapes
// the back faces are hidden by the front ones.
bool Closed(MeshRenderer::Shape shape) {
    return shape != MeshRenderer::Shape::Plane && shape != MeshRenderer::Shape::Quad;
}

// visibility = clamp(x - distance * y, 0, 1); (1, 0) is no fog.
glm::vec2 FogLine(bool fog) {
    // With fog from 20 to 70 the slope is 1 / 50 = 0.02 and the result (1.4, 0.02): visibility is
    // 1 at distance 20, 0.5 at 45 and 0 at 70.
    if (!fog) return {1, 0};
    const float start = RenderSettings::fogStartDistance();
    const float end = RenderSettings::fogEndDistance();
    // An empty or reversed range would divide by zero or flip the fog, so it becomes a very steep
    // step at the end distance.
    const float slope = end > start ? 1 / (end - start) : 1e4f;
    return {end * slope, slope};
}

glm::mat4 ViewProjection(const Camera& camera) {
    const Transform& node = *camera.transform();
    // Left-handed view: the camera looks along its +z with y up.
    const glm::mat4 world =
        glm::translate(glm::mat4(1), node.position()) * glm::mat4_cast(node.rotation());
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), Camera::aspect(),
                              camera.nearClipPlane, camera.farClipPlane);
    return projection * glm::inverse(world);
}

}  // namespace

SceneRenderer::SceneRenderer(const ProgramCache* cache) {
    programs_[kShapes] = std::make_unique<ShaderProgram>("scene shapes", SceneShaders::kShapeVertex,
                                                         SceneShaders::kLitFragment, cache);
    programs_[kBones] = std::make_unique<ShaderProgram>("scene bones", SceneShaders::kBoneVertex,
                                                        SceneShaders::kLitFragment, cache);
    programs_[kSprites] = std::make_unique<ShaderProgram>(
        "scene sprites", SceneShaders::kSpriteVertex, SceneShaders::kSpriteFragment, cache);
    for (int p = 0; p < kProgramCount; ++p) {
        const ShaderProgram& program = *programs_[p];
        // Filled by position, so the order must follow the fields of Uniforms. GL ignores a
        // glUniform call on location -1, so a program may lack some of them.
        uniforms_[p] = {program.Uniform("uViewProjection"), program.Uniform("uEye"),
                        program.Uniform("uLightDirection"), program.Uniform("uLight"),
                        program.Uniform("uFogColor"),       program.Uniform("uFog"),
                        program.Uniform("uRight"),          program.Uniform("uUp")};
    }
    for (int s = 0; s < InstanceBatches::kShapeCount; ++s) {
        shapeMeshes_[s] =
            std::make_unique<GpuMesh>(MeshGeometry::Shape(static_cast<MeshRenderer::Shape>(s)));
        // Each mesh enables just the inputs its draw function points at: four for shapes, three
        // for bones, two for sprites.
        EnableInstanced(*shapeMeshes_[s], {kInstance0, kInstance1, kInstance2, kInstanceColor});
    }
    boneMesh_ = std::make_unique<GpuMesh>(MeshGeometry::BoneCapsule());
    EnableInstanced(*boneMesh_, {kInstance0, kInstance1, kInstanceColor});
    spriteMesh_ = std::make_unique<GpuMesh>(MeshGeometry::SpriteQuad());
    EnableInstanced(*spriteMesh_, {kInstance0, kInstanceColor});
    glBindVertexArray(0);
    glGenBuffers(1, &instanceBuffer_);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &instanceBuffer_);
}

// Resets the counters first, so they read zero when there is no world or no camera to draw.
void SceneRenderer::Draw(const Viewport& viewport, float deltaSeconds) {
    drawCalls_ = 0;
    triangles_ = 0;
    const World* world = World::Current();
    if (!world) return;
    collector_.CollectWorld(*world);
    // Runs once per frame, before the camera check, so particles age at the same rate with several
    // cameras or none.
    particles_.Advance(collector_.emitters(), deltaSeconds * Time::timeScale());
    CollectCameras();
    if (cameras_.empty()) return;

    Begin(viewport);
    const bool fog = RenderSettings::fog();
    // With fog the background takes the fog's colour, so distant things fade into it; otherwise
    // the camera with the lowest depth decides.
    const Color sky = fog ? RenderSettings::fogColor() : cameras_.front()->backgroundColor;
    glClearColor(sky.r, sky.g, sky.b, 1);
    // Colour is cleared once for the frame, so later cameras draw over the picture of earlier
    // ones.
    glClear(GL_COLOR_BUFFER_BIT);
    for (const Camera* camera : cameras_) {
        glDepthMask(GL_TRUE);  // the previous pass ends without depth writes
        // Fresh depth for each camera lets a later one cover an earlier one whatever the
        // distances.
        glClear(GL_DEPTH_BUFFER_BIT);
        const Transform& node = *camera->transform();
        DrawPass({ViewProjection(*camera), node.position(), node.right(), node.up(), fog},
                 &particles_);
    }
    End();
}

// Clears depth but not colour, so the subtree appears over what the viewport already shows. The
// counters are not reset: its draws add to those counted since the last Draw.
void SceneRenderer::DrawSubtree(const Transform& root, const glm::mat4& viewProjection,
                                const Quaternion& lightTurn, const Viewport& viewport) {
    collector_.CollectSubtree(root);
    Begin(viewport);
    glClear(GL_DEPTH_BUFFER_BIT);
    Pass pass{viewProjection};
    pass.lightTurn = lightTurn;
    DrawPass(pass, nullptr);
    End();
}

// Needs a current world, which Draw has checked. Ascending depth puts the highest camera on top,
// and the stable sort keeps cameras of equal depth in the system's order from frame to frame.
void SceneRenderer::CollectCameras() {
    cameras_.clear();
    const CameraSystem* system = World::Current()->FindSystem<CameraSystem>();
    if (!system) return;
    for (const Camera* camera : system->cameras())
        if (camera->IsActiveAndEnabled()) cameras_.push_back(camera);
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void SceneRenderer::Begin(const Viewport& viewport) {
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // glClear ignores the viewport but obeys the scissor, so this confines the clears to the given
    // rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void SceneRenderer::End() {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // The see-through half of a pass leaves depth writes off, and a later depth clear by other
    // code would then do nothing.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
}

// Batches are rebuilt for each pass because they depend on its view. Their ranges are byte offsets
// into the uploaded array, so the build and upload must come before the draws.
void SceneRenderer::DrawPass(const Pass& pass, const ParticleSimulation* particles) {
    batches_.Build(collector_, particles, pass.viewProjection);
    const auto& bytes = batches_.bytes();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(),
                 GL_STREAM_DRAW);
    SetUniforms(pass);

    // Solid things first with depth writes; then the see-through ones over them, far to
    // near, without depth writes, so they never hide what lies behind them.
    SetBlending(false);
    DrawShapes(false);
    DrawBones(false);
    SetBlending(true);
    // These axes lay the sprite flat in the xz plane, on the ground; the particles below use the
    // pass's own right and up instead.
    DrawSprites(batches_.shadows(), {1, 0, 0}, {0, 0, 1});
    DrawShapes(true);
    DrawBones(true);
    DrawSprites(batches_.particles(), pass.right, pass.up);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Uniform values belong to a program, so the shared ones are set on each usable program in turn.
// The light is turned by the pass's lightTurn first.
void SceneRenderer::SetUniforms(const Pass& pass) {
    const Color fogColor = RenderSettings::fogColor();
    const glm::vec2 fog = FogLine(pass.fog);
    const Vector3 lightDirection = pass.lightTurn * kLightDirection;
    for (int p = 0; p < kProgramCount; ++p) {
        if (!programs_[p]->valid()) continue;
        const Uniforms& u = uniforms_[p];
        glUseProgram(programs_[p]->id());
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
        glUniform3fv(u.eye, 1, glm::value_ptr(pass.eye));
        glUniform3fv(u.lightDirection, 1, glm::value_ptr(lightDirection));
        glUniform2f(u.light, kAmbient, kDiffuse);
        glUniform3f(u.fogColor, fogColor.r, fogColor.g, fogColor.b);
        glUniform2fv(u.fog, 1, glm::value_ptr(fog));
    }
}

// False tells the caller to skip its draw, so one program that failed to build does not stop the
// others.
bool SceneRenderer::Use(Program program) {
    if (!programs_[program]->valid()) return false;
    glUseProgram(programs_[program]->id());
    return true;
}

// Switches blending and depth writes together. The depth test stays on in both cases, so solid
// things still hide see-through ones behind them.
void SceneRenderer::SetBlending(bool seeThrough) {
    if (seeThrough) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void SceneRenderer::DrawShapes(bool seeThrough) {
    if (!Use(kShapes)) return;
    for (int s = 0; s < InstanceBatches::kShapeCount; ++s) {
        const auto shape = static_cast<MeshRenderer::Shape>(s);
        const InstanceBatches::Range range = batches_.shapes(shape, seeThrough);
        if (range.count == 0) continue;
        const GpuMesh& mesh = *shapeMeshes_[s];
        glBindVertexArray(mesh.vertexArray());
        constexpr size_t stride = sizeof(ShapeInstance);
        // GL ES 3.0 has no way to start an instanced draw at a later instance, so the attributes
        // are pointed at the start of the range before each draw.
        PointFloats(kInstance0, 3, stride, range.offset + offsetof(ShapeInstance, position));
        PointFloats(kInstance1, 4, stride, range.offset + offsetof(ShapeInstance, rotation));
        PointFloats(kInstance2, 3, stride, range.offset + offsetof(ShapeInstance, scale));
        PointFloats(kInstanceColor, 4, stride, range.offset + offsetof(ShapeInstance, color));
        if (Closed(shape))
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        DrawInstanced(mesh, range.count);
    }
}

void SceneRenderer::DrawBones(bool seeThrough) {
    const InstanceBatches::Range range = batches_.bones(seeThrough);
    if (range.count == 0 || !Use(kBones)) return;
    glBindVertexArray(boneMesh_->vertexArray());
    constexpr size_t stride = sizeof(BoneInstance);
    // Four floats are read starting at from and three at to, so these counts are tied to the
    // layout of BoneInstance.
    PointFloats(kInstance0, 4, stride, range.offset + offsetof(BoneInstance, from));
    PointFloats(kInstance1, 3, stride, range.offset + offsetof(BoneInstance, to));
    PointFloats(kInstanceColor, 4, stride, range.offset + offsetof(BoneInstance, color));
    // Set here because DrawShapes leaves culling on or off depending on its last shape.
    glEnable(GL_CULL_FACE);
    DrawInstanced(*boneMesh_, range.count);
}

void SceneRenderer::DrawSprites(const InstanceBatches::Range& range, const Vector3& right,
                                const Vector3& up) {
    if (range.count == 0 || !Use(kSprites)) return;
    // Must follow Use, as glUniform acts on the program in use. Shadows and particles share this
    // program, so the axes are set again on each call.
    glUniform3fv(uniforms_[kSprites].right, 1, glm::value_ptr(right));
    glUniform3fv(uniforms_[kSprites].up, 1, glm::value_ptr(up));
    glBindVertexArray(spriteMesh_->vertexArray());
    constexpr size_t stride = sizeof(SpriteInstance);
    PointFloats(kInstance0, 4, stride, range.offset + offsetof(SpriteInstance, centre));
    PointFloats(kInstanceColor, 4, stride, range.offset + offsetof(SpriteInstance, color));
    glDisable(GL_CULL_FACE);
    DrawInstanced(*spriteMesh_, range.count);
}

// Expects the program, vertex array and attribute pointers to be set. Indices are 16-bit, so a
// mesh can address at most 65536 vertices. A mesh of 12 triangles drawn 100 times adds one draw
// call and 1200 triangles.
void SceneRenderer::DrawInstanced(const GpuMesh& mesh, int instances) {
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount(), GL_UNSIGNED_SHORT, nullptr, instances);
    ++drawCalls_;
    triangles_ += static_cast<long>(mesh.triangleCount()) * instances;
}

}  // namespace engine
