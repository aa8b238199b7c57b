// Touches through the event pump as a frame's readers see them: where a press and a
// release land when a whole flick arrives inside one slow frame, and which finger is
// the pointer when several touch the screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Session.h"
#include "engine/input/Input.h"
#include "engine/platform/EventPump.h"
#include "tests/engine/render/gl/GlTestContext.h"

namespace {

using engine::Input;
using engine::Vector2;

// A window a tenth of the logical screen: window points map to screen pixels × 10.
constexpr int kWindowWidth = 108;
constexpr int kWindowHeight = 192;

struct Frame {
    bool pressed, released, held;
    Vector2 at;
};

class EventPumpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        gl_ = engine::test::GlTestContext::Open(kWindowWidth, kWindowHeight, &error);
        if (!gl_) GTEST_SKIP() << "no offscreen window: " << error;
        engine::Screen::SetSize(1080, 1920);
        pump_ = std::make_unique<engine::EventPump>(gl_->window());
    }

    // A finger event at window points (origin top left), as SDL reports it: normalised.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x / kWindowWidth;
        event.tfinger.y = y / kWindowHeight;
        pump_->Handle(event);
    }
    // What one frame reads after the pump has fed it.
    Frame Next() {
        pump_->FeedFrame();
        Input::BeginFrame();
        return {Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), Input::GetMouseButton(0),
                Input::mousePosition()};
    }

    engine::Session session_;
    std::unique_ptr<engine::test::GlTestContext> gl_;
    std::unique_ptr<engine::EventPump> pump_;
};

// Screen pixels (origin bottom left) of window points.
Vector2 OnScreen(float x, float y) {
    return {x * 10.0f, (kWindowHeight - y) * 10.0f};
}

void ExpectAt(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

TEST_F(EventPumpTest, AFlickInsideOneFrameIsPressedWhereItStartedAndReleasedWhereItEnded) {
    Finger(SDL_FINGERDOWN, 1, 54, 96);
    Finger(SDL_FINGERMOTION, 1, 54, 80);
    Finger(SDL_FINGERMOTION, 1, 54, 64);
    Finger(SDL_FINGERUP, 1, 54, 56);

    const Frame down = Next();
    EXPECT_TRUE(down.pressed);
    EXPECT_FALSE(down.released);
    ExpectAt(down.at, OnScreen(54, 96));
    const Frame up = Next();
    EXPECT_FALSE(up.pressed);
    EXPECT_TRUE(up.released);
    EXPECT_FALSE(up.held);
    ExpectAt(up.at, OnScreen(54, 56));
    const Frame after = Next();
    EXPECT_FALSE(after.pressed || after.released || after.held);
}

TEST_F(EventPumpTest, OnlyTheFirstFingerDownIsThePointer) {
    Finger(SDL_FINGERDOWN, 7, 20, 100);
    Finger(SDL_FINGERDOWN, 8, 90, 30);  // a second finger while the first is down
    Finger(SDL_FINGERMOTION, 8, 80, 30);
    const Frame down = Next();
    EXPECT_TRUE(down.pressed);
    ExpectAt(down.at, OnScreen(20, 100));

    Finger(SDL_FINGERUP, 8, 80, 30);  // the second finger lifts: nothing happens
    Finger(SDL_FINGERMOTION, 7, 25, 90);
    const Frame moved = Next();
    EXPECT_FALSE(moved.released);
    EXPECT_TRUE(moved.held);
    ExpectAt(moved.at, OnScreen(25, 90));

    Finger(SDL_FINGERUP, 7, 25, 90);
    Finger(SDL_FINGERDOWN, 8, 60, 60);  // with the first gone, the next finger leads
    EXPECT_TRUE(Next().released);
    const Frame next = Next();
    EXPECT_TRUE(next.pressed);
    ExpectAt(next.at, OnScreen(60, 60));
}

TEST_F(EventPumpTest, TheMouseEventsSdlMakesFromATouchAreNotASecondPointer) {
    Finger(SDL_FINGERDOWN, 1, 30, 30);
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.which = SDL_TOUCH_MOUSEID;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 70;
    mouse.button.y = 150;
    pump_->Handle(mouse);
    mouse.type = SDL_MOUSEBUTTONUP;
    pump_->Handle(mouse);

    const Frame down = Next();
    EXPECT_TRUE(down.pressed);
    ExpectAt(down.at, OnScreen(30, 30));
    const Frame after = Next();
    EXPECT_FALSE(after.released);
    EXPECT_TRUE(after.held);
}

}  // namespace
