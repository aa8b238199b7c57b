#pragma once
// Updates the enabled Animators of a world in the frame's animation phase, in the
// order they were enabled. Poses (the clips' node curves) are only there to be drawn:
// a world that draws nothing (the headless game) turns them off, as engines cull the
// animation of what no camera shows. States, times and transitions run either way.
#include <cstddef>
#include <vector>

#include "engine/core/SystemOrder.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Animator;

class AnimatorSystem : public WorldSystem {
  public:
    static constexpr int kOrder = SystemOrder::kAnimators;

    // Called by Animator when it is enabled and disabled.
    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t size() const { return animators_.size(); }
    void SetPosesApplied(bool applied) { posesApplied_ = applied; }

    void Advance(float scaledDelta, float unscaledDelta) override;
    void Forget(Component& component) override;

  private:
    std::vector<Animator*> animators_;
    bool posesApplied_ = true;
};

}  // namespace engine
