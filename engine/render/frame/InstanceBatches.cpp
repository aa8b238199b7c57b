/*
 * Turns a collected scene into one buffer of instance records. Build first sorts mesh and bone
 * indices into runs, dropping what the frustum excludes, then adds up the bytes, and last writes
 * the records run by run. Runs 0 to 5 are the opaque shapes, 6 to 11 the see-through ones, 12 and
 * 13 the bones, 14 the shadows and 15 the particles. The counting and writing passes must agree,
 * since the buffer is sized between them.
 */
#include "engine/render/frame/InstanceBatches.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/frame/Frustum.h"
#include "engine/render/frame/MeshGeometry.h"
#include "engine/render/frame/ParticleSimulation.h"

namespace engine {
namespace {

constexpr float kParticleGrowth = 0.5f;  // size added over a particle's life, as a share

// The radii are measured once, on the first call, by building every shape. The enum's number is
// the index, so its values must run from 0 to kShapeCount - 1.
float ShapeRadius(MeshRenderer::Shape shape) {
    static const std::array<float, InstanceBatches::kShapeCount> radii = [] {
        std::array<float, InstanceBatches::kShapeCount> out{};
        for (int s = 0; s < InstanceBatches::kShapeCount; ++s)
            out[s] = MeshGeometry::Shape(static_cast<MeshRenderer::Shape>(s)).BoundingRadius();
        return out;
    }();
    return radii[static_cast<size_t>(shape)];
}

// Absolute values, as a mirrored axis has a negative scale: (-3, 1, 2) gives 3. Using the largest
// axis keeps the bounding sphere around an unevenly scaled shape.
float LargestScale(const Vector3& scale) {
    return std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

void Copy3(float* out, const Vector3& v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

void CopyColor(float* out, const Color& c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

ShapeInstance ShapeRecord(const SceneCollector::Mesh& mesh) {
    ShapeInstance r;
    Copy3(r.position, mesh.pose.position);
    // Written component by component, so the record's x, y, z, w order does not depend on how the
    // quaternion is stored.
    const Quaternion& q = mesh.pose.rotation;
    r.rotation[0] = q.x;
    r.rotation[1] = q.y;
    r.rotation[2] = q.z;
    r.rotation[3] = q.w;
    Copy3(r.scale, mesh.pose.scale);
    CopyColor(r.color, mesh.color);
    return r;
}

BoneInstance BoneRecord(const SceneCollector::Bone& bone) {
    BoneInstance r;
    Copy3(r.from, bone.from);
    r.radius = bone.radius;
    Copy3(r.to, bone.to);
    CopyColor(r.color, bone.color);
    return r;
}

SpriteInstance SpriteRecord(const Vector3& centre, float size, const Color& color) {
    SpriteInstance r;
    Copy3(r.centre, centre);
    r.size = size;
    CopyColor(r.color, color);
    return r;
}

Vector3 BoneMiddle(const SceneCollector::Bone& bone) {
    return (bone.from + bone.to) * 0.5f;
}

}  // namespace

void InstanceBatches::Build(const SceneCollector& scene, const ParticleSimulation* particles,
                            const glm::mat4& viewProjection) {
    const Frustum frustum(viewProjection);
    // Clearing keeps each list's capacity for the next frame.
    for (auto& run : chosen_) run.clear();
    const auto& meshes = scene.meshes();
    for (uint32_t i = 0; i < meshes.size(); ++i) {
        const SceneCollector::Mesh& mesh = meshes[i];
        const float radius = ShapeRadius(mesh.shape) * LargestScale(mesh.pose.scale);
        if (!frustum.MayShow(mesh.pose.position, radius)) continue;
        // See-through shapes use the second block of runs: a capsule (2) of alpha 0.5 goes to run
        // 8, one of alpha 1 to run 2.
        const int seeThrough = mesh.color.a < 1 ? kShapeCount : 0;
        chosen_[static_cast<size_t>(static_cast<int>(mesh.shape) + seeThrough)].push_back(i);
    }
    const auto& bones = scene.bones();
    for (uint32_t i = 0; i < bones.size(); ++i) {
        const SceneCollector::Bone& bone = bones[i];
        // Reaches the tip of either rounded end: a bone 2 long of radius 0.5 needs 1.5 around its
        // middle.
        const float radius = glm::length(bone.to - bone.from) * 0.5f + bone.radius;
        if (!frustum.MayShow(BoneMiddle(bone), radius)) continue;
        chosen_[kBoneRun + (bone.color.a < 1 ? 1 : 0)].push_back(i);
    }
    // Only see-through runs are sorted, because blending depends on drawing order; opaque ones
    // stay in scene order.
    for (int s = 0; s < kShapeCount; ++s)
        SortFarToNear(chosen_[static_cast<size_t>(kShapeCount + s)], viewProjection, false, scene);
    SortFarToNear(chosen_[kBoneRun + 1], viewProjection, true, scene);

    size_t particleCount = 0;
    // Particles are counted by visiting them, as they are later written. Neither they nor the
    // shadows are tested against the frustum.
    if (particles) particles->ForEachParticle([&](const auto&) { ++particleCount; });
    size_t total = 0;
    for (int run = 0; run < kBoneRun; ++run) total += chosen_[run].size() * sizeof(ShapeInstance);
    total += (chosen_[kBoneRun].size() + chosen_[kBoneRun + 1].size()) * sizeof(BoneInstance);
    total += (scene.shadows().size() + particleCount) * sizeof(SpriteInstance);
    bytes_.resize(total);

    size_t cursor = 0;
    const auto put = [&](int run, const auto& record) {
        // The first record fixes the run's offset, so a run must be written without a break. A
        // ShapeInstance is 56 bytes: after two opaque cubes, the opaque spheres start at 112. An
        // empty run keeps offset 0 and count 0.
        if (ranges_[run].count++ == 0) ranges_[run].offset = cursor;
        std::memcpy(bytes_.data() + cursor, &record, sizeof(record));
        cursor += sizeof(record);
    };
    // Reset before the first `put`, which counts up from zero.
    ranges_ = {};
    for (int run = 0; run < kBoneRun; ++run)
        for (uint32_t i : chosen_[run]) put(run, ShapeRecord(meshes[i]));
    for (int run = kBoneRun; run < kBoneRun + 2; ++run)
        for (uint32_t i : chosen_[run]) put(run, BoneRecord(bones[i]));
    for (const SceneCollector::Shadow& shadow : scene.shadows())
        put(kShadowRun, SpriteRecord(shadow.centre, 2 * shadow.radius,
                                     {0, 0, 0, kShadowAlpha * shadow.strength}));
    if (particles)
        particles->ForEachParticle([&](const ParticleSimulation::Particle& p) {
            // A lifetime of 0 counts as fully aged, which avoids dividing by zero. At age 1 of 4,
            // life is 0.25: alpha is multiplied by 0.75 and size by 1.125.
            const float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
            Color color = p.color;
            color.a *= 1 - life;
            put(kParticleRun,
                SpriteRecord(p.position, p.size * (1 + kParticleGrowth * life), color));
        });
}

void InstanceBatches::SortFarToNear(std::vector<uint32_t>& run, const glm::mat4& viewProjection,
                                    bool bones, const SceneCollector& scene) {
    if (run.size() < 2) return;
    sortScratch_.clear();
    for (uint32_t i : run) {
        const Vector3 at = bones ? BoneMiddle(scene.bones()[i]) : scene.meshes()[i].pose.position;
        // Depth is taken before the division by w; a greater z is farther away.
        sortScratch_.emplace_back((viewProjection * glm::vec4(at, 1)).z, i);
    }
    std::sort(sortScratch_.begin(), sortScratch_.end(), [](const auto& a, const auto& b) {
        // Equal depths fall back to the index, since std::sort promises no order for ties and
        // blended objects could otherwise swap between frames.
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    for (size_t k = 0; k < run.size(); ++k) run[k] = sortScratch_[k].second;
}

}  // namespace engine
