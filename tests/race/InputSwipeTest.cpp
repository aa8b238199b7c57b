// Swipes through the engine's pointer: what a press and its movement decide, the
// shortest swipe that counts, one decision per press, and the named button actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "flow/RunnerGameController.h"
#include "race/InputController.h"

namespace {

using engine::Vector2;

constexpr float kFrame = 1.0f / 60.0f;
// The middle of a 1080 by 1920 screen, which is the size TearDown restores.
const Vector2 kCentre(540.0f, 960.0f);

class InputSwipeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The controller reads GameStart through this pointer, so without a running game no swipe
        // would count.
        RunnerGameController::Instance = &game;
        game.GameStart = true;
        input = world.CreateGameObject("InputController")->AddComponent<InputController>();
        Frame();  // scene start
    }
    void TearDown() override {
        // The game is a member of the fixture and dies with it, so the static pointer must not
        // outlive the test.
        RunnerGameController::Instance = nullptr;
        // The screen size is shared by all tests and sets the swipe threshold, so a changed width
        // must not leak into the next one.
        engine::Screen::SetSize(1080, 1920);
    }

    void Frame() { world.Frame(kFrame, kFrame); }
    // Queues the event and then steps one frame, so that the controller has seen it when the
    // helper returns. MoveTo and Release work the same way.
    void Press(Vector2 at) {
        engine::Input::QueuePress(at);
        Frame();
    }
    void MoveTo(Vector2 at) {
        engine::Input::QueueMove(at);
        Frame();
    }
    void Release(Vector2 at) {
        engine::Input::QueueRelease(at);
        Frame();
    }
    // Press at the centre, move by `by` over `frames` frames; the pointer stays down.
    void Drag(Vector2 by, int frames = 6) {
        Press(kCentre);
        // The last step has a factor of exactly 1 and so lands on the full offset; over 6 frames,
        // 72 px goes in steps of 12.
        for (int i = 1; i <= frames; ++i)
            MoveTo(kCentre + by * (static_cast<float>(i) / static_cast<float>(frames)));
    }

    // Declared before the world, so that it outlives the input component.
    RunnerGameController game;
    engine::World world;
    // Owned by its game object in the world, so the fixture does not delete it.
    InputController* input = nullptr;
};

TEST_F(InputSwipeTest, ASwipeCountsOnlyWhenLongerThanTheScreenWidthOverSensitivity) {
    struct Case {
        int width;
        float sensitivity;
        float distance;
        bool counts;
    };
    // The threshold is width / sensitivity: 1080 / 15 = 72, 720 / 15 = 48 and 1080 / 10 = 108.
    // Exactly that length does not count, one pixel more does.
    const Case cases[] = {
        {1080, 15, 72, false}, {1080, 15, 73, true},   {720, 15, 48, false},
        {720, 15, 49, true},   {1080, 10, 108, false}, {1080, 10, 109, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << " / " << c.sensitivity << ", " << c.distance << " px");
        engine::Screen::SetSize(c.width, 1920);
        input->tSensitivity = c.sensitivity;
        // A raised jump stays up until something consumes it, so each case lowers it first.
        input->isJump = false;
        Drag(Vector2(0, c.distance));
        EXPECT_EQ(input->isJump, c.counts);
        EXPECT_EQ(input->toucheCount,
                  c.counts ? InputController::kUsedUp : InputController::kTracking);
        // Holds for counted swipes too, because only the last sample passes the threshold: for 73
        // px the one before is at about 61.
        EXPECT_EQ(input->swipe_Distance, c.distance);
        Release(kCentre + Vector2(0, c.distance));
        EXPECT_EQ(input->toucheCount, InputController::kIdle);
    }
}

TEST_F(InputSwipeTest, OnlyAnUpwardSwipeSteeperThan45DegreesJumps) {
    struct Case {
        const char* name;
        Vector2 by;
        bool jumps;
        int gestureAfter;
    };
    // Up has to outweigh sideways: {60, 80} jumps, {80, 60} is used up as a sideways swipe. An
    // exact diagonal such as {60, 60} is about 85 px, long enough to count, yet it fits no
    // direction and drops the gesture back to idle.
    const Case cases[] = {
        {"straight up", {0, 100}, true, InputController::kUsedUp},
        {"up and right, steep", {60, 80}, true, InputController::kUsedUp},
        {"up and left, steep", {-60, 80}, true, InputController::kUsedUp},
        {"up and right, flat", {80, 60}, false, InputController::kUsedUp},
        {"up and left, flat", {-80, 60}, false, InputController::kUsedUp},
        {"up and right at 45 degrees", {60, 60}, false, InputController::kIdle},
        {"up and left at 45 degrees", {-60, 60}, false, InputController::kIdle},
        {"down and right at 45 degrees", {60, -60}, false, InputController::kIdle},
        {"right", {100, 0}, false, InputController::kUsedUp},
        {"left", {-100, 0}, false, InputController::kUsedUp},
        {"straight down", {0, -100}, false, InputController::kUsedUp},
        {"down and left, steep", {-30, -100}, false, InputController::kUsedUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input->isJump = false;
        // A single frame, so that the whole offset is judged as one sample with nothing decided on
        // the way.
        Drag(c.by, 1);
        EXPECT_EQ(input->isJump, c.jumps);
        EXPECT_EQ(input->toucheCount, c.gestureAfter);
        EXPECT_EQ(input->present_Input_X, c.by.x);
        EXPECT_EQ(input->present_Input_Y, c.by.y);

        // Whatever was decided, the rest of this press decides nothing more.
        input->isJump = false;
        // Steep and long enough to jump if the press were still tracked; a move without a new
        // press must not restart it, even from idle.
        MoveTo(kCentre + c.by + Vector2(0, 300));
        MoveTo(kCentre + c.by + Vector2(0, 600));
        EXPECT_FALSE(input->isJump);
        Release(kCentre);
        EXPECT_EQ(input->toucheCount, InputController::kIdle);
    }
}

TEST_F(InputSwipeTest, ASlowUpwardPressJumpsOnceWhenItFirstPassesTheThreshold) {
    Press(kCentre);
    int raised = 0;
    // Steps of 10 px against a threshold of 72: 70 is too short, so 80 is the first sample that
    // counts.
    for (float dy = 10; dy <= 400; dy += 10) {
        MoveTo(kCentre + Vector2(0, dy));
        if (input->isJump) {
            ++raised;
            EXPECT_EQ(dy, 80.0f) << "the first sample past 72 px decides";
            input->isJump = false;  // as the runner consumes it
        }
    }
    EXPECT_EQ(raised, 1);
    // The later moves up to 400 px no longer update the end point, which stays at 960 + 80 = 1040.
    EXPECT_EQ(input->swipe_Final_Y, kCentre.y + 80) << "tracking ended with the decision";
    Release(kCentre + Vector2(0, 400));

    Drag(Vector2(0, 100));
    EXPECT_TRUE(input->isJump) << "a fresh press swipes again";
}

TEST_F(InputSwipeTest, APressThatDoesNotMoveNeverDecides) {
    Press(kCentre);
    // Holding still for 120 frames shows that time alone neither decides nor drops a gesture.
    for (int i = 0; i < 120; ++i) MoveTo(kCentre);
    EXPECT_EQ(input->toucheCount, InputController::kTracking);
    EXPECT_FALSE(input->isJump);
    Release(kCentre);
    EXPECT_EQ(input->toucheCount, InputController::kIdle);
}

TEST_F(InputSwipeTest, SwipesCountOnlyWhileTheRaceRuns) {
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running ? "race running" : "before or after the race");
        game.GameStart = running;
        input->isJump = false;
        // Puts both passes at the same starting point, whatever the one before left behind.
        input->toucheCount = InputController::kIdle;
        Drag(Vector2(0, 200));
        EXPECT_EQ(input->isJump, running);
        Release(kCentre + Vector2(0, 200));
    }

    // A race that ends mid-gesture leaves the gesture as it was, press point included,
    // and the next race carries on with it: a press only starts a gesture from idle.
    game.GameStart = true;
    input->isJump = false;
    Press(kCentre);
    game.GameStart = false;
    // With the race over, neither this move nor the release is processed, so the gesture stays in
    // tracking.
    MoveTo(kCentre + Vector2(0, 200));
    Release(kCentre + Vector2(0, 200));
    EXPECT_FALSE(input->isJump);
    EXPECT_EQ(input->toucheCount, InputController::kTracking);
    game.GameStart = true;
    // The old gesture is still open, so this press does not set a new origin. It is 200 px above
    // the first one, past the 72 px threshold, and jumps at once.
    Press(kCentre + Vector2(0, 200));
    EXPECT_TRUE(input->isJump) << "measured from the earlier press point";
}

TEST_F(InputSwipeTest, ASwipeDuringThePauseRaisesTheJump) {
    // Detection goes by distance and not by scaled time, so it works while the game stands still.
    engine::Time::SetTimeScale(0.0f);
    Drag(Vector2(0, 200));
    EXPECT_TRUE(input->isJump);
}

TEST_F(InputSwipeTest, NamedButtonActionsTouchTheJumpOnlyForJump) {
    struct Case {
        const char* name;
        bool raises;
    };
    // The name must match exactly; a lower-case letter or a trailing space is enough to miss.
    const Case cases[] = {{"Jump", true},  {"jump", false}, {"Jump ", false},
                          {"Down", false}, {"Left", false}, {"Right", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input->isJump = false;
        input->Down_Button_Action_Perfrom(c.name);
        EXPECT_EQ(input->isJump, c.raises);
        EXPECT_FALSE(input->SpeedUp);
        // Raised by hand so that the button's release has something to lower: "Jump" clears it,
        // the other names leave it up.
        input->isJump = true;
        input->UP_Button_Action_Perfrom(c.name);
        EXPECT_EQ(input->isJump, !c.raises);
    }
}

}  // namespace
