#pragma once
// SDL's events, turned into the engine's input between frames.
//
// Pointer: the left mouse button or the first finger is the engine's one pointer.
// SDL also reports every touch as a synthetic mouse event (SDL_TOUCH_MOUSEID); those
// are dropped, so a tap counts once. Window coordinates become logical screen pixels
// (engine::Screen, origin bottom left) through the letterboxed viewport, so a tap
// lands on the same widget at any window size.
//
// Samples wait in order (FeedFrame). A frame's pointer ends at its first press or
// release, so that frame sees the pointer where it went down or up: a flick that
// starts and ends inside one slow frame still moves from its start to its end over
// two frames instead of being one press and release on the spot. Each key gets at
// most one press and one release a frame: a quick second tap is kept for the next.
//
// Away: the window lost focus, or is hidden or minimised (or the app went to the
// background); the caller pauses the game while away() holds.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>

#include "engine/core/MathTypes.h"
#include "engine/input/Input.h"
#include "engine/render/frame/Viewport.h"

union SDL_Event;

namespace engine {

class Window;

class EventPump {
  public:
    explicit EventPump(Window& window) : window_(window) {}

    // Handles every waiting event; waits up to timeoutMs for one first when > 0.
    void Poll(int timeoutMs = 0);
    // One event, as Poll handles it.
    void Handle(const SDL_Event& event);
    // Queues this frame's share of the waiting pointer and key samples on Input.
    void FeedFrame();

    // A scripted run plays only its script: the player's pointer and keys are dropped.
    void SetPlayerInputEnabled(bool enabled) { playerInput_ = enabled; }
    bool quitRequested() const { return quit_; }
    bool away() const { return !focused_ || hidden_; }

    // Window points (origin top left) to logical screen pixels.
    Vector2 ToScreen(float windowX, float windowY) const;

  private:
    struct PointerSample {
        enum Kind { Move, Press, Release } kind;
        Vector2 at;
    };
    struct KeySample {
        KeyCode key;
        bool down;
    };
    void HandleWindowEvent(uint8_t event);
    void HandleKey(int sym, bool down, bool repeat);
    void Pointer(PointerSample::Kind kind, Vector2 at);
    // Letting go of what is held, so nothing stays pressed while the game is away.
    void ReleaseHeld();
    Viewport CurrentViewport() const;

    Window& window_;
    std::deque<PointerSample> pointer_;
    std::deque<KeySample> keys_;
    std::optional<int64_t> finger_;  // the touch that is the pointer
    bool pointerHeld_ = false;
    Vector2 lastPointer_{0, 0};
    std::array<bool, 3> keyHeld_{};
    bool playerInput_ = true;
    bool quit_ = false;
    bool focused_ = true;  // until told otherwise: some drivers never report focus
    bool hidden_ = false;
};

}  // namespace engine
