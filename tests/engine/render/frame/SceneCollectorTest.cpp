/*
 * Builds small transform trees, runs SceneCollector over them and compares its flat lists of
 * meshes, bones and shadows with what the transforms themselves report. One collector can be run
 * repeatedly, and each run replaces the lists of the one before. Entries are checked by index, so
 * the tests also rely on the order in which the collector lists them.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/frame/SceneCollector.h"

using namespace engine;

namespace {

// Compares by distance, so one tolerance covers the three axes together. A NaN in either vector
// fails as well.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(glm::length(a - b), 0, 1e-4f)
        << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
        << ", " << b.z << ")";
}

TEST(SceneCollectorTest, MeshPosesAreTheTransformsOwnWorldPoses) {
    World world;
    struct Node {
        Vector3 position, euler, scale;
    };
    // Each under the previous one: turns, non-uniform and mirrored scales.
    const Node chain[] = {{{1, 2, 3}, {0, 30, 0}, {2, 2, 2}},
                          {{0.5f, 0, -1}, {10, 0, 45}, {1, 3, 0.5f}},
                          {{0, 1, 0}, {-20, 90, 5}, {-1, 1, 2}},
                          {{2, -1, 0.25f}, {0, 0, 0}, {0.4f, 0.4f, 0.4f}}};
    Transform* parent = nullptr;
    std::vector<const Transform*> nodes;
    for (const Node& n : chain) {
        GameObject* object = world.CreateGameObject("node", parent);
        // Only local values are set, so each world pose depends on the whole chain above it, and
        // an error high up shows in every node below.
        object->transform()->SetLocalPosition(n.position);
        object->transform()->SetLocalEulerAngles(n.euler);
        object->transform()->SetLocalScale(n.scale);
        object->AddComponent<MeshRenderer>();
        // Stores the node and at the same time makes it the parent of the next one; the first node
        // has a null parent and so is a root.
        nodes.push_back(parent = object->transform());
    }
    SceneCollector collector;
    collector.CollectWorld(world);
    ASSERT_EQ(collector.meshes().size(), nodes.size());
    // Mesh i belongs to node i because parents are listed before their children.
    for (size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(i);
        const SceneCollector::Pose& pose = collector.meshes()[i].pose;
        ExpectNear(pose.position, nodes[i]->position(), "position");
        ExpectNear(pose.scale, nodes[i]->lossyScale(), "scale");
        // Rotations are compared by what they do to a vector, because a quaternion and its
        // negative are the same turn yet differ in every component.
        const Vector3 probe{0.3f, -0.7f, 1.1f};
        ExpectNear(pose.rotation * probe, nodes[i]->rotation() * probe, "rotation");
    }

    // Starts at the third node, so the lists hold nodes 2 and 3 and nothing of the earlier run.
    // The poses must still include nodes 0 and 1, which lie above the subtree and are not
    // collected.
    collector.CollectSubtree(*nodes[2]);
    ASSERT_EQ(collector.meshes().size(), 2u) << "the subtree only";
    ExpectNear(collector.meshes()[1].pose.position, nodes[3]->position(), "within a subtree");
}

TEST(SceneCollectorTest, ARowOfCopiesStepsAlongTheTurnedNodeUnscaledInTheirColours) {
    World world;
    GameObject* object = world.CreateGameObject("row");
    Transform* node = object->transform();
    node->SetPosition({1, 0, 2});
    node->SetEulerAngles({0, 90, 0});  // its z axis along world +x
    node->SetLocalScale({3, 3, 3});    // the step is in metres, not scaled
    auto* row = object->AddComponent<MeshRenderer>();
    row->color = {1, 1, 1, 1};
    // The node's turn carries local z to world +x, so copy k stands at x = 1 + 1.5 * k and the
    // third at 4. Had the scale of 3 applied to the step, it would stand at 10.
    row->copyStep = {0, 0, 1.5f};
    // The middle colour has alpha 0: that copy yields no mesh but still uses up its step, so the
    // blue one keeps its place as number three.
    const Color red{1, 0, 0, 1}, empty{0, 1, 0, 0}, blue{0, 0, 1, 1};
    row->copies = {{red}, {empty}, {blue}};
    SceneCollector collector;
    collector.CollectWorld(world);
    ASSERT_EQ(collector.meshes().size(), 2u) << "the see-through copy leaves its place empty";
    ExpectNear(collector.meshes()[0].pose.position, {1, 0, 2}, "first copy");
    ExpectNear(collector.meshes()[1].pose.position, {4, 0, 2}, "third copy, two steps on");
    EXPECT_EQ(collector.meshes()[0].color.r, 1);
    EXPECT_EQ(collector.meshes()[1].color.b, 1);
    ExpectNear(collector.meshes()[1].pose.scale, node->lossyScale(),
               "each copy scaled as the node");
}

// A bone is a segment from a node's parent to the node, so the root bone, hips, starts segments
// but has none of its own. Being below the root is not enough: a node must be listed in `bones`
// and be active.
TEST(SceneCollectorTest, ABodyHasABonePerSkeletonNodeAndAShadowAtItsFeet) {
    World world;
    GameObject* model = world.CreateGameObject("model");
    model->transform()->SetPosition({4, -2, 7});
    GameObject* hips = world.CreateGameObject("hips", model->transform());
    hips->transform()->SetLocalPosition({0, 1, 0});
    Transform* spine = world.CreateGameObject("spine", hips->transform())->transform();
    spine->SetLocalPosition({0, 0.5f, 0});
    Transform* head = world.CreateGameObject("head", spine)->transform();
    head->SetLocalPosition({0, 0.3f, 0.1f});
    Transform* leg = world.CreateGameObject("leg", hips->transform())->transform();
    leg->SetLocalPosition({0.1f, -0.9f, 0});
    GameObject* tail = world.CreateGameObject("tail", hips->transform());
    // Listed in `bones` below but inactive, which alone must keep it from being drawn.
    tail->SetActive(false);
    // Worn on the spine: a wing whose root and feather are no bones of the body.
    Transform* wing = world.CreateGameObject("wing", spine)->transform();
    // The wing hangs under a bone but is not listed in `bones`, so it must not be taken for part
    // of the skeleton, while the mesh on its feather is still collected.
    wing->SetLocalPosition({0, 0.1f, -0.2f});
    GameObject* feather = world.CreateGameObject("feather", wing);
    feather->transform()->SetLocalPosition({0.4f, 0, 0});
    feather->AddComponent<MeshRenderer>();
    auto* body = model->AddComponent<SkinnedMeshRenderer>();
    body->rootBone = hips->transform();
    body->bones = {spine, head, leg, tail->transform()};
    body->color = {0.2f, 0.4f, 0.6f, 1};

    SceneCollector collector;
    collector.CollectWorld(world);
    const auto& bones = collector.bones();
    ASSERT_EQ(bones.size(), 3u) << "spine, head and leg; the hidden tail and the wing have none";
    EXPECT_EQ(collector.meshes().size(), 1u) << "the feather is drawn as a mesh of its own";
    // Given in the order of body->bones, as the loop pairs the two by index. The leg starts at
    // hips and not at head, so segments follow the tree and not the neighbours in the list.
    const struct {
        const Transform* from;
        const Transform* to;
    } expected[] = {{hips->transform(), spine}, {spine, head}, {hips->transform(), leg}};
    for (size_t i = 0; i < bones.size(); ++i) {
        ExpectNear(bones[i].from, expected[i].from->position(), "from the parent");
        ExpectNear(bones[i].to, expected[i].to->position(), "to the node");
        EXPECT_EQ(bones[i].color, body->color);
        EXPECT_FLOAT_EQ(bones[i].radius, body->boneRadius);
    }
    ASSERT_EQ(collector.shadows().size(), 1u);
    const SceneCollector::Shadow& shadow = collector.shadows()[0];
    // The shadow takes its place from the model. The hips share its x and z but stand at y = -1,
    // and the leg node ends at -2 + 1 - 0.9 = -1.9, so the height tolerance of 0.01 rules out
    // both.
    EXPECT_NEAR(shadow.centre.x, 4, 1e-4f);
    EXPECT_NEAR(shadow.centre.z, 7, 1e-4f);
    EXPECT_NEAR(shadow.centre.y, -2, 0.01f) << "on the ground the model stands on";

    // Switches off the component while its object stays active. The same collector is used again,
    // so bones or shadows left from the first run would show up here.
    body->SetEnabled(false);
    collector.CollectWorld(world);
    EXPECT_TRUE(collector.bones().empty());
    EXPECT_TRUE(collector.shadows().empty());
}

}  // namespace
