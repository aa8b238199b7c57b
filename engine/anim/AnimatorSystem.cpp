/*
 * Keeps a list of distinct Animators and advances the active ones in the order they were added.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine {

// The search keeps a repeated Add from advancing the same Animator twice in a frame.
void AnimatorSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    std::erase(animators_, &animator);
}

void AnimatorSystem::Advance(float scaledDelta, float /*unscaledDelta*/) {
    for (Animator* animator : animators_)
        if (animator->IsActiveAndEnabled()) animator->Advance(scaledDelta, posesApplied_);
}

// Compares addresses only, so a component that is not in the list changes nothing.
void AnimatorSystem::Forget(Component& component) {
    std::erase_if(animators_, [&](const Animator* animator) { return animator == &component; });
}

}  // namespace engine
