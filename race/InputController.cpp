#include "race/InputController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"

ENGINE_REGISTER_COMPONENT(InputController);

void InputController::Start() {
    Static = this;
    swipe_Initial_X = swipe_Initial_Y = 0.0f;
    swipe_Final_X = swipe_Final_Y = 0.0f;
    present_Input_X = present_Input_Y = 0.0f;
}

InputController::~InputController() {
    if (Static == this) Static = nullptr;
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
