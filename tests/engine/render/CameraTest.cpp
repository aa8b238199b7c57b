/*
 * Checks where a camera puts world points on the screen and which camera counts as the main one.
 * The fixture sets the global screen size to 800 by 1600 before each test and restores the former
 * size afterwards, so the expected pixels can be plain numbers. The projection tests work on a
 * turned and an unturned camera. The selection tests put cameras into different states and ask
 * Camera::main(), which is given no world, so cameras left over from another case could change its
 * answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedWidth_ = Screen::width();
        savedHeight_ = Screen::height();
        Screen::SetSize(800, 1600);
    }
    void TearDown() override { Screen::SetSize(savedWidth_, savedHeight_); }

    Camera* AddCamera(const char* tag = "") {
        GameObject* object = world.CreateGameObject("camera");
        object->SetTag(tag);
        return object->AddComponent<Camera>();
    }

    World world;

  private:
    int savedWidth_ = 0;
    int savedHeight_ = 0;
};

TEST_F(CameraTest, ProjectsIntoPixelsFromTheBottomLeft) {
    Camera* camera = AddCamera();
    camera->fieldOfView = 50;
    Transform* node = camera->transform();
    node->SetPosition({3, 2, -7});
    node->SetEulerAngles({15, -40, 0});  // looking down a little and to the left

    const float depth = 12;
    // Half of the 50 degree field is 25 degrees, so at depth 12 the view reaches 12 * tan(25°),
    // about 5.6 units, up and down. The screen is half as wide as it is high, which gives about
    // 2.8 units to each side.
    const float halfHeight = depth * std::tan(glm::radians(25.0f));
    const float halfWidth = halfHeight * 800.0f / 1600.0f;
    // The test points are built from the camera's own axes, so the expected pixels stay the same
    // however the camera is turned.
    const Vector3 ahead = node->position() + node->forward() * depth;
    struct Case {
        const char* where;
        Vector3 world;
        Vector3 expected;
    };
    // The screen centre is 400, 800. Half the half-width to the right adds 200 pixels and half the
    // half-height down takes away 400, giving 600, 400. At twice the depth the same step up covers
    // half as many pixels, 800 + 400 = 1200. The third number is the distance along the view
    // direction in world units.
    const Case cases[] = {
        {"straight ahead", ahead, {400, 800, depth}},
        {"right edge", ahead + node->right() * halfWidth, {800, 800, depth}},
        {"left edge", ahead - node->right() * halfWidth, {0, 800, depth}},
        {"top edge", ahead + node->up() * halfHeight, {400, 1600, depth}},
        {"bottom right quarter",
         ahead + node->right() * (halfWidth / 2) - node->up() * (halfHeight / 2),
         {600, 400, depth}},
        {"twice as far",
         node->position() + node->forward() * (2 * depth) + node->up() * halfHeight,
         {400, 1200, 2 * depth}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const Vector3 screen = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(screen.x, c.expected.x, 0.01f);
        EXPECT_NEAR(screen.y, c.expected.y, 0.01f);
        EXPECT_NEAR(screen.z, c.expected.z, 0.001f);
    }
}

TEST_F(CameraTest, UnturnedCameraLooksAlongWorldZWithXRightAndYUp) {
    Camera* camera = AddCamera();
    camera->transform()->SetPosition({0, 1, 0});
    EXPECT_GT(camera->WorldToScreenPoint({1, 1, 5}).x, 400);
    EXPECT_GT(camera->WorldToScreenPoint({0, 2, 5}).y, 800);
    EXPECT_LT(camera->WorldToScreenPoint({0, 1, -5}).z, 0) << "behind";
    // This point lies level with the camera, at depth 0, where a plain perspective division would
    // divide by zero; x must still be finite.
    const Vector3 beside = camera->WorldToScreenPoint({2, 1, 0});
    EXPECT_EQ(beside.z, 0);
    EXPECT_TRUE(std::isfinite(beside.x));
}

TEST_F(CameraTest, MainPrefersAnEnabledTaggedCameraThenAnyEnabledOne) {
    struct Setup {
        const char* tag;
        bool enabled;
        bool active;
    };
    struct Case {
        const char* name;
        std::vector<Setup> cameras;
        int expected;  // index, or -1 for none
    };
    const Case cases[] = {
        {"tagged after untagged", {{"", true, true}, {"MainCamera", true, true}}, 1},
        {"first of two tagged", {{"MainCamera", true, true}, {"MainCamera", true, true}}, 0},
        {"tagged but disabled", {{"MainCamera", false, true}, {"", true, true}}, 1},
        {"tagged but hidden", {{"MainCamera", true, false}, {"Close", true, true}}, 1},
        {"tag must match whole", {{"MainCameraRig", true, true}, {"MainCamera", true, true}}, 1},
        {"only disabled", {{"MainCamera", false, true}, {"", false, true}}, -1},
        {"none", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so its cameras are gone before the next case asks for the
        // main one.
        World scene;
        std::vector<Camera*> cameras;
        for (const Setup& setup : c.cameras) {
            GameObject* object = scene.CreateGameObject("camera");
            object->SetTag(setup.tag);
            cameras.push_back(object->AddComponent<Camera>());
            // Both switches are set after the camera is added, so the choice must follow later
            // changes of state.
            cameras.back()->SetEnabled(setup.enabled);
            object->SetActive(setup.active);
        }
        EXPECT_EQ(Camera::main(), c.expected < 0 ? nullptr : cameras[c.expected]);
    }
}

TEST_F(CameraTest, MainFollowsEnablingAndDestruction) {
    Camera* race = AddCamera("MainCamera");
    Camera* closeUp = AddCamera();
    closeUp->SetEnabled(false);
    EXPECT_EQ(Camera::main(), race);

    race->SetEnabled(false);
    // Both cameras are disabled now, and the tag alone does not make one eligible.
    EXPECT_EQ(Camera::main(), nullptr);
    closeUp->SetEnabled(true);
    EXPECT_EQ(Camera::main(), closeUp);
    // The tagged camera takes over again although the other one was enabled before it.
    race->SetEnabled(true);
    EXPECT_EQ(Camera::main(), race);

    world.Destroy(race->gameObject());
    // Runs a frame after Destroy, so the object is gone before the main camera is asked for again.
    world.Frame(0.02f, 0.02f);
    EXPECT_EQ(Camera::main(), closeUp);
}

}  // namespace
