#pragma once
// Delivers the SDK's callbacks on the game's main thread: a world system that keeps
// its own clock of real (unscaled) frame time, so a paused race still gets its ads,
// and runs each queued call in the first Advance at which its time has come, in order
// of due time, then of queueing. A call queued while the queue is being delivered
// waits for the next frame even when it is already due, so no callback ever runs
// inside the call that caused it and a chain of zero-delay reports cannot spin.
//
// Made by World::GetSystem on first use: the SDK asks for it when an ad is registered
// with a scene object and when the app SDK initialises, at any time (one made while
// the world walks its systems takes its first turn in the next phase). It runs in the
// frame's advance phase, at SystemOrder::kServiceCallbacks. Queued calls die with the world.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/SystemOrder.h"
#include "engine/core/WorldSystem.h"

namespace sdk {

class CallbackDispatcher : public engine::WorldSystem {
  public:
    static constexpr int kOrder = engine::SystemOrder::kServiceCallbacks;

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
