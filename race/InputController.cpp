/*
 * Turns pointer movement into jump requests and lets interface buttons write the same flag. Update
 * lets TrackPointer run only during a race; TrackPointer moves toucheCount through its states and
 * hands each tracked position to Classify. A swipe can only raise isJump, never lower it: that is
 * left to a button release or to the runner's TakePlayerInput and TryTakeOff.
 */
#include "race/InputController.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "flow/RunnerGameController.h"

ENGINE_REGISTER_COMPONENT(InputController);

void InputController::Start() {
    Static.Publish(this);
    swipe_Initial_X = swipe_Initial_Y = 0.0f;
    swipe_Final_X = swipe_Final_Y = 0.0f;
    present_Input_X = present_Input_Y = 0.0f;
}

void InputController::Update() {
    const RunnerGameController* game = RunnerGameController::Instance;
    if (!game || !game->GameStart) return;
    TrackPointer();
}

void InputController::TrackPointer() {
    const engine::Vector2 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0) && toucheCount == kIdle) {
        swipe_Initial_X = pointer.x;
        swipe_Initial_Y = pointer.y;
        toucheCount = kTracking;
    }
    // Runs on the press frame too, where the swipe has zero length and Classify returns at its
    // distance check.
    if (toucheCount == kTracking) {
        swipe_Final_X = pointer.x;
        swipe_Final_Y = pointer.y;
        Classify();
    }
    // Read last, so movement that arrives on the release frame is still classified before the
    // gesture goes idle.
    if (engine::Input::GetMouseButtonUp(0)) toucheCount = kIdle;
}

void InputController::Classify() {
    present_Input_X = swipe_Final_X - swipe_Initial_X;
    present_Input_Y = swipe_Final_Y - swipe_Initial_Y;
    const float dx = present_Input_X;
    const float dy = present_Input_Y;
    angle = dy / dx;  // IEEE: infinite for a vertical swipe, NaN before any movement
    swipe_Distance = std::sqrt(dx * dx + dy * dy);
    // With a screen 1080 pixels wide and tSensitivity 15 the limit is 72 pixels. A swipe of (30,
    // 80) is about 85 long with slope 2.67, so it counts as up and requests a jump.
    if (swipe_Distance <= static_cast<float>(engine::Screen::width()) / tSensitivity) return;
    const float steepness = std::fabs(angle);
    if (steepness > 1.0f) {
        if (dy > 0) isJump = true;  // up; down only uses the gesture up
        toucheCount = kUsedUp;
    } else if (steepness < 1.0f) {
        toucheCount = kUsedUp;  // sideways
    } else {
        toucheCount = kIdle;  // exactly 45 degrees: no direction
    }
}

void InputController::Down_Button_Action_Perfrom(std::string_view ButtonName) {
    if (ButtonName == "Jump") isJump = true;
}

void InputController::UP_Button_Action_Perfrom(std::string_view ButtonName) {
    if (ButtonName == "Jump") isJump = false;
}

InputController::~InputController() {
    Static.Unpublish(this);
}

void InputController::Reflect(engine::FieldVisitor& v) {
    v.Field("isJump", isJump);
    v.Field("swipe_Initial_X", swipe_Initial_X);
    v.Field("swipe_Initial_Y", swipe_Initial_Y);
    v.Field("swipe_Final_X", swipe_Final_X);
    v.Field("swipe_Final_Y", swipe_Final_Y);
    v.Field("toucheCount", toucheCount);
    v.Field("present_Input_X", present_Input_X);
    v.Field("present_Input_Y", present_Input_Y);
    v.Field("angle", angle);
    v.Field("swipe_Distance", swipe_Distance);
    v.Field("SpeedUp", SpeedUp);
    v.Field("tSensitivity", tSensitivity);
}
