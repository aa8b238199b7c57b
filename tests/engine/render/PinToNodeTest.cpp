/*
 * Checks that a pinned node lands on a named bone plus an offset after each world frame. A small
 * model with a spine and a head is built for every test, and Pin adds a node that looks for the
 * head by path. The tests then move or turn the head, run a frame and compare world positions.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/PinToNode.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// Positions are compared by distance, since sums along the parent chain carry float rounding.
bool Near(const Vector3& a, const Vector3& b) {
    return glm::length(a - b) < 1e-4f;
}

// A model with a head bone two levels down, and a node to pin beside it.
class PinToNodeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        model = world.CreateGameObject("Model")->transform();
        model->SetPosition({3, 0, 10});
        Transform* spine = world.CreateGameObject("Spine", model)->transform();
        spine->SetLocalPosition({0, 1.2f, 0});
        // In world space the head starts at (3, 1.6, 10): the model's position plus 1.2 and 0.4
        // upwards.
        head = world.CreateGameObject("Head", spine)->transform();
        head->SetLocalPosition({0, 0.4f, 0});
    }
    PinToNode* Pin(Transform* parent, const Vector3& offset, bool followRotation) {
        GameObject* node = world.CreateGameObject("Pinned", parent);
        // The start is well away from the head, so a pin that did nothing would fail the position
        // checks.
        node->transform()->SetLocalPosition({0, 5, 0});
        auto* pin = node->AddComponent<PinToNode>();
        // The path starts below the model, not at the pinned node, so the component has to search
        // upwards for a parent under which it exists.
        pin->path = "Spine/Head";
        pin->offset = offset;
        pin->followRotation = followRotation;
        return pin;
    }

    World world;
    Transform* model = nullptr;
    Transform* head = nullptr;
};

TEST_F(PinToNodeTest, FollowsTheBoneAsItMovesFoundFromAnyLevelAbove) {
    // Directly under the model, and one level further down (a crown on its own root).
    Transform* holder = world.CreateGameObject("Crown", model)->transform();
    holder->SetLocalPosition({-0.2f, 2.2f, 0.1f});
    for (Transform* parent : {model, holder}) {
        SCOPED_TRACE(parent->gameObject()->name());
        PinToNode* pin = Pin(parent, {0, 0.3f, 0}, false);
        world.Frame(kFrame, kFrame);
        EXPECT_TRUE(Near(pin->transform()->position(), head->position() + Vector3(0, 0.3f, 0)));
        // One frame must be enough to catch up with the jump: a pin that eased towards the head or
        // used last frame's pose would fail.
        head->SetLocalPosition({0.1f, 0.9f, 0.2f});  // the pose lifts the head: a jump
        world.Frame(kFrame, kFrame);
        EXPECT_TRUE(Near(pin->transform()->position(), head->position() + Vector3(0, 0.3f, 0)));
        // The pose is put back so that the second parent starts from the same one.
        head->SetLocalPosition({0, 0.4f, 0});
    }
}

TEST_F(PinToNodeTest, TurnsWithTheBoneOnlyWhenAskedTo) {
    head->SetLocalRotation(QuaternionFromEuler({90, 0, 0}));  // tipped forward
    const Vector3 offset{0, 0.2f, 0};
    struct Case {
        bool followRotation;
        Vector3 wanted;
    };
    // Turned a quarter about x, the offset of 0.2 along y lies along z, so the two wanted
    // positions are clearly apart.
    const Case cases[] = {{false, head->position() + offset},
                          {true, head->position() + head->rotation() * offset}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.followRotation);
        PinToNode* pin = Pin(model, offset, c.followRotation);
        world.Frame(kFrame, kFrame);
        EXPECT_TRUE(Near(pin->transform()->position(), c.wanted));
        // This holds both ways: the node must face as the head does when asked to, and must not
        // when not asked.
        EXPECT_EQ(c.followRotation, Near(pin->transform()->forward(), head->forward()));
    }
}

TEST_F(PinToNodeTest, WithoutItsTargetTheNodeStaysPut) {
    // This object has no parent and no Spine/Head below it, so the search finds nothing although
    // the model is in the same world.
    GameObject* elsewhere = world.CreateGameObject("Elsewhere");
    PinToNode* pin = Pin(elsewhere->transform(), {0, 0.3f, 0}, true);
    world.Frame(kFrame, kFrame);
    EXPECT_TRUE(Near(pin->transform()->localPosition(), {0, 5, 0}));
}

}  // namespace
