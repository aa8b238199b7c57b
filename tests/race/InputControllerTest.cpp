/*
 * Checks that InputController::Static is set at scene start and cleared on destruction.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "race/InputController.h"

namespace {

TEST(InputControllerTest, PublishedFromSceneStartUntilDestroyed) {
    engine::World world;
    engine::GameObject* object = world.CreateGameObject("Input");
    auto* input = object->AddComponent<InputController>();
    // Nonzero before the first frame, to show that scene start resets the swipe fields.
    input->swipe_Initial_X = 12.0f;
    input->present_Input_Y = 3.0f;
    EXPECT_EQ(InputController::Static, nullptr) << "not before scene start";
    world.Frame(0.02f, 0.02f);
    EXPECT_EQ(InputController::Static, input);
    EXPECT_EQ(input->swipe_Initial_X, 0.0f);
    EXPECT_EQ(input->present_Input_Y, 0.0f);
    EXPECT_EQ(input->tSensitivity, 15.0f);

    world.Destroy(object);
    // Stepped before the check, so that the destruction has been carried out.
    world.Frame(0.02f, 0.02f);
    EXPECT_EQ(InputController::Static, nullptr);
}

}  // namespace
