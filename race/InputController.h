#pragma once
// The scene's one input component: it holds the request flags the player's runner
// consumes (`isJump`, `SpeedUp`). The HUD's buttons raise them; the player's runner
// clears them on its physics steps. Published in `Static` at scene start and
// cleared when destroyed; null before the scene starts.
#include "engine/core/Component.h"

class InputController : public engine::Component {
  public:
    static inline InputController* Static = nullptr;

    bool isJump = false;
    // Screen positions in pixels, origin at the bottom left.
    float swipe_Initial_X = 0.0f;
    float swipe_Initial_Y = 0.0f;
    float swipe_Final_X = 0.0f;
    float swipe_Final_Y = 0.0f;
    // Gesture state: 0 idle, 1 tracking a press, -1 used up until release.
    int toucheCount = 0;
    // Swipe vector (final minus initial), its slope and its length.
    float present_Input_X = 0.0f;
    float present_Input_Y = 0.0f;
    float angle = 0.0f;
    float swipe_Distance = 0.0f;
    bool SpeedUp = false;
    // The shortest swipe that counts is the screen width divided by this.
    float tSensitivity = 15.0f;

    ~InputController() override;
    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;
};
