#pragma once
// The scene's one input component: it holds the request flags the player's runner
// consumes (`isJump`, `SpeedUp`) and turns an upward swipe into a jump request. The
// HUD's buttons raise the flags too; the player's runner clears them on its physics
// steps. Published in `Static` at scene start and cleared when destroyed; null before
// the scene starts.
//
// Swipes are read on frame steps, only while the race runs (GameStart), so they work
// during the guided pause (time scale 0) as well. One press makes at most one
// decision: once the pointer has moved further than Screen::width() / tSensitivity
// pixels from where it went down, the direction is classified and the gesture is used
// up until release. Steeper than 45 degrees is up or down, flatter is sideways, and
// exactly 45 degrees decides nothing but still ends the gesture. Only up does anything.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Published.h"

class InputController : public engine::Component {
  public:
    static inline engine::Published<InputController> Static;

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

    // Gesture states of toucheCount.
    static constexpr int kIdle = 0;
    static constexpr int kTracking = 1;
    static constexpr int kUsedUp = -1;

    ~InputController() override;
    void Start() override;
    void Update() override;
    void Reflect(engine::FieldVisitor& v) override;

    // Press and release actions an interface button may be bound to, with its name.
    // "Jump" (exactly) raises isJump on press and clears it on release; "Down", "Left"
    // and "Right" are accepted and steer nothing in this game.
    void Down_Button_Action_Perfrom(std::string_view ButtonName);
    void UP_Button_Action_Perfrom(std::string_view ButtonName);

  private:
    void TrackPointer();
    void Classify();
};
