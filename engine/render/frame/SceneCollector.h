#pragma once
// Walks the scene once per frame and lists what is to be drawn, in world space: the
// primitive (or row of copies) of every shown MeshRenderer, a capsule per bone of every shown
// SkinnedMeshRenderer with a blob shadow under its body, and the shown particle
// emitters. Only reads the scene. World poses are composed the way Transform
// composes them (position, rotation, and the product of local scales), walking down
// from the roots, so a frame costs one step per node instead of a parent chain per
// query. The lists keep their memory from frame to frame.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

class ParticleSystem;
class SkinnedMeshRenderer;
class Transform;
class World;

class SceneCollector {
  public:
    struct Pose {
        Vector3 position{0};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1};
    };
    struct Mesh {
        MeshRenderer::Shape shape;
        Pose pose;
        Color color;
    };
    struct Bone {
        Vector3 from;
        Vector3 to;
        float radius;
        Color color;
    };
    // A soft dark disc lying on the ground (the body's own feet level).
    struct Shadow {
        Vector3 centre;
        float radius;
        float strength;  // 0..1: fades as the body rises
    };
    struct Emitter {
        const ParticleSystem* system;
        Vector3 position;
        float scale;  // the largest of the node's world scales
    };

    // Every active root of the world and its shown children, except what lies under
    // a Canvas.
    void CollectWorld(const World& world);
    // One subtree, Canvas or not; its emitters are not listed (previews show no
    // particles).
    void CollectSubtree(const Transform& root);

    const std::vector<Mesh>& meshes() const { return meshes_; }
    const std::vector<Bone>& bones() const { return bones_; }
    const std::vector<Shadow>& shadows() const { return shadows_; }
    const std::vector<Emitter>& emitters() const { return emitters_; }

    // The pose a child node gets under a parent's world pose.
    static Pose Compose(const Pose& parent, const Transform& child);

  private:
    void Clear();
    void Visit(const Transform& node, const Pose& parentPose, bool underWorld);
    void CollectMesh(const MeshRenderer& mesh, const Pose& pose);
    void CollectBody(const SkinnedMeshRenderer& body, const Pose& bodyPose);
    void CollectBones(const Transform& node, const Pose& parentPose,
                      const SkinnedMeshRenderer& body, float radius, float& lowestY);

    std::vector<Mesh> meshes_;
    std::vector<Bone> bones_;
    std::vector<const Transform*> skeleton_;  // the live bones of the body being collected
    std::vector<Shadow> shadows_;
    std::vector<Emitter> emitters_;
};

}  // namespace engine
