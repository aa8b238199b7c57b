/*
 * Takes each frame's delta from one start to the next and, when capped, sleeps out what the frame
 * left unused; RunTurn runs both around a callback.
 */
#include "engine/platform/FramePacer.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

double SteadySeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SleepSeconds(double seconds) {
    // The cast drops the fraction: 6.7 ms left asks for 6.
    SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace

FramePacer::FramePacer(bool capped) : FramePacer(capped, SteadySeconds, SleepSeconds) {}

FramePacer::FramePacer(bool capped, Clock clock, Sleep sleep)
    : capped_(capped), clock_(std::move(clock)), sleep_(std::move(sleep)) {}

float FramePacer::BeginFrame() {
    const double now = clock_();
    const double delta = started_ ? now - frameStart_ : 1.0 / kCapFps;
    started_ = true;
    frameStart_ = now;
    // A 0.5 s stall returns 1/15 s, and since frameStart_ already holds the real time, the excess
    // is never made up.
    return static_cast<float>(std::clamp(delta, 0.0, kMaxDelta));
}

void FramePacer::EndFrame() {
    if (!capped_ || !started_) return;
    const double left = 1.0 / kCapFps - (clock_() - frameStart_);
    if (left > 0) sleep_(left);
}

bool FramePacer::RunTurn(const Frame& frame) {
    const Turn turn = frame(BeginFrame());
    if (turn == Turn::Closed) return false;
    if (turn == Turn::Away)
        Restart();
    else
        EndFrame();
    return true;
}

}  // namespace engine
