/*
 * Loads an animator controller and a prefab from fixture files, then plays the result in a world
 * to show that the file values reach the running component. The fixture points the global resource
 * root at the test data and captures log output before loading starts. The test then goes from the
 * raw controller fields to the instantiated object and on to the pose after two frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/services/Debug.h"
#include "engine/services/LogCapture.h"

using namespace engine;

namespace {

class AnimatorAssetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Resources::SetRoot(SPRINT_TEST_FIXTURES "/anim");
        Debug::AddSink(log);
    }
    // The sink list and the resource root outlive this fixture, so both are put back for tests
    // that run later in the same process.
    void TearDown() override {
        Debug::RemoveSink(log);
        Resources::SetRoot(SPRINT_ASSET_DIR);
    }

    std::shared_ptr<LogCapture> log = std::make_shared<LogCapture>();
    World world;
};

// The file follows the JSON shape written in AnimatorController.h; a renamed or
// miswired field shows up here as a load error or a wrong value.
TEST_F(AnimatorAssetTest, ControllerFileLoadsAndPlaysThroughAPrefab) {
    const auto controller = Resources::Load<AnimatorController>("controllers/Hurdle");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Problems(), std::vector<std::string>{});
    ASSERT_EQ(controller->transitions.size(), 2u);
    EXPECT_FALSE(controller->transitions[0].hasExitTime);
    EXPECT_EQ(controller->clips[1].curves[1].keys[1].value, Vector3(0, 0.2f, 0.5f));

    GameObject* hurdle = Instantiate(Resources::Load<Prefab>("prefabs/Hurdle"));
    ASSERT_NE(hurdle, nullptr);
    // Checked after both loads and the instantiation, so an error logged by any of them fails
    // here.
    EXPECT_TRUE(log->Texts(LogLevel::Error).empty());
    auto* animator = hurdle->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->controller(), controller) << "shared with the resource cache";
    EXPECT_EQ(animator->speed, 2);
    EXPECT_EQ(hurdle->transform()->Find("Bar")->gameObject()->GetComponent<MeshRenderer>()->color,
              (Color{1, 128 / 255.0f, 0, 1}));

    // The frame that enters a state adds no time to it. Only the second frame counts: 0.125 s *
    // speed 2 / 0.5 s = 0.5.
    animator->SetBool("Down", true);
    world.Frame(0.125f, 0.125f);  // enters "Fall"
    world.Frame(0.125f, 0.125f);  // at speed 2: a quarter second into the half-second clip
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Fall"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    const Transform* bar = hurdle->transform()->Find("Bar");
    EXPECT_NEAR(bar->localEulerAngles().x, 40, 1e-3);
    EXPECT_NEAR(bar->localPosition().y, 0.6f, 1e-5);
}

}  // namespace
