#pragma once
// Bounds how far the CPU runs ahead of the drawing. A swap that does not wait for the
// display (an offscreen surface, no vsync, a software rasterizer drawing on its own
// threads) lets the game hand over frame after frame, each holding its commands and
// buffers until it is drawn: memory grows with the queue and what the player sees lags
// by as many frames. So a fence follows each frame, and handing over a frame waits
// until no more than kFramesInFlight are still being drawn.
// In a browser the page's animation frames pace the game and WebGL cannot wait on a
// fence: there it only flushes.
//
// Construct, use and destroy it with a GL ES 3.0 context current.
#include <deque>

#include "engine/render/gl/Gl.h"

namespace engine {

class FrameThrottle {
  public:
    static constexpr int kFramesInFlight = 2;

    FrameThrottle() = default;
    ~FrameThrottle();
    FrameThrottle(const FrameThrottle&) = delete;
    FrameThrottle& operator=(const FrameThrottle&) = delete;

    // Call once all of a frame's commands are issued: sends them on, then returns when
    // every frame but the last kFramesInFlight has been drawn (or after a second per
    // frame, so that a stalled driver slows the game but never freezes it).
    void FrameIssued();
    // Frames handed over whose drawing has not been seen to finish.
    int framesInFlight() const { return static_cast<int>(fences_.size()); }

  private:
    std::deque<GLsync> fences_;
};

}  // namespace engine
