/*
 * Walks transforms depth first, handing each node its parent's world pose, and appends what it
 * finds to lists that the next collection clears. Both entry points share Visit; the flag they
 * pass decides whether canvases are skipped and emitters listed. A skinned body gets a second walk
 * down from its root bone, which yields the bones and the lowest joint, and the shadow's strength
 * follows from that joint's height.
 */
#include "engine/render/frame/SceneCollector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

constexpr float kShadowRadius = 0.4f;  // at scale 1, about a runner's stride
constexpr float kShadowLift = 0.006f;  // above the feet, clear of the ground's depth
constexpr float kShadowFadePerUnit = 2.0f;

float MeanScale(const Vector3& scale) {
    return (std::abs(scale.x) + std::abs(scale.y) + std::abs(scale.z)) / 3;
}

float LargestScale(const Vector3& scale) {
    return std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

bool Shown(const GameObject& object) {
    return object.activeInHierarchy() && !object.destroyed();
}

bool HasCanvas(const GameObject& object) {
    for (const auto& component : object.components())
        if (dynamic_cast<const Canvas*>(component.get())) return true;
    return false;
}

}  // namespace

// The child's offset is scaled, then rotated, then moved: under an unrotated parent at (1, 0, 0)
// with scale 2, a child at local (0, 1, 0) lands at (1, 2, 0).
SceneCollector::Pose SceneCollector::Compose(const Pose& parent, const Transform& child) {
    return {parent.position + parent.rotation * (parent.scale * child.localPosition()),
            parent.rotation * child.localRotation(), parent.scale * child.localScale()};
}

void SceneCollector::Clear() {
    meshes_.clear();
    bones_.clear();
    shadows_.clear();
    emitters_.clear();
}

void SceneCollector::CollectWorld(const World& world) {
    Clear();
    // Only roots start a walk, because Visit reaches the rest by recursion; starting at children
    // too would list them twice.
    for (const auto& object : world.objects())
        if (!object->transform()->parent()) Visit(*object->transform(), Pose{}, true);
}

void SceneCollector::CollectSubtree(const Transform& root) {
    Clear();
    // The ancestors are not walked here, so the parent's world pose is read from the transform
    // once and composed from there on.
    const Transform* parent = root.parent();
    const Pose parentPose =
        parent ? Pose{parent->position(), parent->rotation(), parent->lossyScale()} : Pose{};
    Visit(root, parentPose, false);
}

void SceneCollector::Visit(const Transform& node, const Pose& parentPose, bool underWorld) {
    const GameObject& object = *node.gameObject();
    // Returning here drops the whole subtree, not just this node.
    if (!Shown(object) || (underWorld && HasCanvas(object))) return;
    const Pose pose = Compose(parentPose, node);
    for (const auto& component : object.components()) {
        if (!component->IsEnabled() || !component->IsAlive()) continue;
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(component.get())) {
            CollectMesh(*mesh, pose);
        } else if (const auto* body = dynamic_cast<const SkinnedMeshRenderer*>(component.get())) {
            CollectBody(*body, pose);
        } else if (const auto* system = dynamic_cast<const ParticleSystem*>(component.get())) {
            if (underWorld) emitters_.push_back({system, pose.position, LargestScale(pose.scale)});
        }
    }
    for (const Transform* child : node.children()) Visit(*child, pose, underWorld);
}

void SceneCollector::CollectMesh(const MeshRenderer& mesh, const Pose& pose) {
    // Without copies the mesh is drawn once in its own colour; with copies only their colours
    // count.
    if (mesh.copies.empty()) {
        if (mesh.color.a > 0) meshes_.push_back({mesh.shape, pose, mesh.color});
        return;
    }
    // Rotated but not scaled, so the spacing stays in world units whatever the node's scale.
    const Vector3 step = pose.rotation * mesh.copyStep;
    Pose copy = pose;
    for (const MeshRenderer::Copy& c : mesh.copies) {
        if (c.color.a > 0) meshes_.push_back({mesh.shape, copy, c.color});
        // The step is taken past a transparent copy too, so it leaves a gap instead of closing up
        // the row.
        copy.position += step;
    }
}

void SceneCollector::CollectBody(const SkinnedMeshRenderer& body, const Pose& bodyPose) {
    const Transform* root = body.rootBone.get();
    if (!root || !Shown(*root->gameObject())) return;
    // The root bone is a reference that need not lie below this node, so its pose is not composed
    // from bodyPose.
    const Pose rootPose{root->position(), root->rotation(), root->lossyScale()};
    // The radius is given at the skeleton's own scale, so a preview scaled up under a
    // UI node keeps its build.
    const float radius = body.boneRadius * MeanScale(rootPose.scale);
    // Must be filled before CollectBones runs, which follows only nodes found in it. Dead
    // references are left out.
    skeleton_.clear();
    for (const Ref<Transform>& bone : body.bones)
        if (const Transform* node = bone.get()) skeleton_.push_back(node);
    float lowestY = rootPose.position.y;
    for (const Transform* child : root->children())
        CollectBones(*child, rootPose, body, radius, lowestY);

    const float ground = bodyPose.position.y;
    const float scale = MeanScale(bodyPose.scale);
    // A body scaled to nothing gets no shadow, which also keeps the division below valid.
    if (scale <= 0) return;
    // Height of the lowest joint's underside above the body's level, measured in body scales; feet
    // below that level count as 0. A rise of 0.5 gives a strength of 1 / (1 + 2 * 0.5) = 0.5.
    const float rise = std::max(0.0f, lowestY - radius - ground) / scale;
    shadows_.push_back({{rootPose.position.x, ground + kShadowLift * scale, rootPose.position.z},
                        kShadowRadius * scale,
                        1 / (1 + kShadowFadePerUnit * rise)});
}

void SceneCollector::CollectBones(const Transform& node, const Pose& parentPose,
                                  const SkinnedMeshRenderer& body, float radius, float& lowestY) {
    // A node that is hidden or not in the skeleton ends its branch, even if listed bones hang
    // below it.
    if (!Shown(*node.gameObject()) ||
        std::find(skeleton_.begin(), skeleton_.end(), &node) == skeleton_.end())
        return;
    const Pose pose = Compose(parentPose, node);
    // The capsule spans from the parent joint to this one, so the root bone yields none of its
    // own.
    bones_.push_back({parentPose.position, pose.position, radius, body.color});
    lowestY = std::min(lowestY, pose.position.y);
    for (const Transform* child : node.children())
        CollectBones(*child, pose, body, radius, lowestY);
}

}  // namespace engine
