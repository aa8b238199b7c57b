#pragma once
// Owns the running tweens of one World and advances them by the scaled frame delta,
// after timed sequences have resumed: at time scale 0 every tween stands still.
// Tweens advance in the order they were started; one started during the advance (in a
// completion callback, say) takes its first step in the next frame. A tween whose
// target is destroyed is dropped without its callback.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/SystemOrder.h"
#include "engine/core/WorldSystem.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;
struct TweenState;

class TweenSystem : public WorldSystem {
  public:
    static constexpr int kOrder = SystemOrder::kTweens;

    // `apply` writes the target's value for eased progress 0..1; start values are the
    // caller's to capture now. seconds <= 0 finishes at the next advance.
    Tween Start(Transform& target, float seconds, std::function<void(Transform&, float)> apply);

    void Advance(float scaledDelta, float unscaledDelta) override;

    // Tweens started and not yet completed, killed or dropped.
    size_t activeCount() const;

  private:
    static void Step(TweenState& tween, float scaledDelta);

    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine
