#pragma once
// Frame times for the window's loop. A frame's delta is the real time since the
// previous one, clamped to kMaxDelta so that a stall (a dragged window, a slow disk)
// is not one huge step for the game. Where swaps do not wait for the display (no
// vsync: Xvfb, offscreen, some drivers) the loop caps itself at kCapFps.
#include <functional>

namespace engine {

class FramePacer {
  public:
    static constexpr double kMaxDelta = 1.0 / 15;
    static constexpr double kCapFps = 60;

    using Clock = std::function<double()>;  // seconds, monotonic
    using Sleep = std::function<void(double seconds)>;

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

  private:
    bool capped_;
    Clock clock_;
    Sleep sleep_;
    bool started_ = false;
    double frameStart_ = 0;
};

}  // namespace engine
