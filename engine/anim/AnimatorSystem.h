#pragma once
// Updates the enabled Animators of a world in the frame's animation phase, in the
// order they were enabled.
#include <cstddef>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class Animator;

class AnimatorSystem : public WorldSystem {
  public:
    static constexpr int kOrder = 300;

    // Called by Animator when it is enabled and disabled.
    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t size() const { return animators_.size(); }

    void Advance(float scaledDelta, float unscaledDelta) override;
    void Forget(Component& component) override;

  private:
    std::vector<Animator*> animators_;
};

}  // namespace engine
