#pragma once
// A caller's handle to a running tween; the tween itself belongs to the TweenSystem of
// its target's world. Copying a handle is cheap; a handle outliving its tween (which
// completed, was killed or lost its target) turns every call into a no-op.
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

struct TweenState;

class Tween {
  public:
    Tween() = default;

    // Runs once, after the final value was applied, in the advance phase of the frame.
    // Replaces any earlier callback. Not called for a killed or dropped tween.
    Tween& OnComplete(std::function<void()> callback);
    Tween& SetEase(Ease ease);
    // Stops the tween where it is, without its completion callback.
    void Kill();
    // False once the tween completed, was killed or its target was destroyed.
    bool IsActive() const;

  private:
    friend class TweenSystem;
    explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    std::weak_ptr<TweenState> state_;
};

}  // namespace engine
