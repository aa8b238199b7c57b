#pragma once
// Delivers the SDK's callbacks on the game's main thread: a world system that keeps
// its own clock of real (unscaled) frame time, so a paused race still gets its ads,
// and runs each queued call in the first Advance at which its time has come, in order
// of due time, then of queueing. A call queued while the queue is being delivered
// waits for the next frame even when it is already due, so no callback ever runs
// inside the call that caused it and a chain of zero-delay reports cannot spin.
//
// Made by World::GetSystem on first use: the SDK asks for it when an ad is registered
// with a scene object and when the app SDK initialises. A world must not make a system
// while it walks its systems, so the first of those calls in a world belongs in a
// creation step or a scene start (as the ad adapter does), not in a button handler.
// Queued calls die with the world.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace sdk {

class CallbackDispatcher : public engine::WorldSystem {
  public:
    static constexpr int kOrder = 250;

    // Runs `call` at least `delaySeconds` of real time from now, never before the next
    // Advance.
    void Post(double delaySeconds, std::function<void()> call);
    void Advance(float scaledDelta, float unscaledDelta) override;

  private:
    struct Entry {
        double due = 0;
        uint64_t sequence = 0;
        std::function<void()> call;
    };
    std::vector<Entry> queue_;
    double now_ = 0;
    uint64_t nextSequence_ = 0;
};

}  // namespace sdk
