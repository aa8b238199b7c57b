#pragma once
// Frame times for the window's loop. A frame's delta is the real time since the
// previous one, clamped to kMaxDelta so that a stall (a dragged window, a slow disk)
// is not one huge step for the game. Where swaps do not wait for the display (no
// vsync: Xvfb, offscreen, some drivers) the loop caps itself at kCapFps.
// RunTurn is one turn of that loop, for a front end that loops itself (the window) or
// is called back once per animation frame (the browser).
#include <functional>

namespace engine {

class FramePacer {
  public:
    static constexpr double kMaxDelta = 1.0 / 15;
    static constexpr double kCapFps = 60;

    using Clock = std::function<double()>;  // seconds, monotonic
    using Sleep = std::function<void(double seconds)>;
    // How a frame went: played, skipped while the game is away, or the loop is over.
    enum class Turn { Played, Away, Closed };
    using Frame = std::function<Turn(float seconds)>;

    // capped: the loop sleeps out the rest of each 1/kCapFps frame.
    explicit FramePacer(bool capped);
    FramePacer(bool capped, Clock clock, Sleep sleep);

    // Real seconds since the previous frame began (clamped); the first frame gets one
    // cap frame. Call once at the start of each frame.
    float BeginFrame();
    // After the frame is presented: sleeps when capped and the frame was quick.
    void EndFrame();
    // Time away (paused) is not game time: the next frame starts afresh.
    void Restart() { started_ = false; }
    // BeginFrame, the frame, then EndFrame, or Restart after a frame away; false once the
    // frame says Closed.
    bool RunTurn(const Frame& frame);

  private:
    bool capped_;
    Clock clock_;
    Sleep sleep_;
    bool started_ = false;
    double frameStart_ = 0;
};

}  // namespace engine
