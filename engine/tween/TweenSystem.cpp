/*
 * Keeps running tweens in start order and moves them on by scaled time. Start appends a state
 * shared with the returned handle, Advance steps each unfinished one, and Step writes the eased
 * value and fires the completion callback. A state whose finished flag is set is skipped from then
 * on.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/tween/TweenState.h"

namespace engine {

Tween TweenSystem::Start(Transform& target, float seconds,
                         std::function<void(Transform&, float)> apply) {
    auto state = std::make_shared<TweenState>();
    state->target = &target;
    state->duration = seconds;
    state->apply = std::move(apply);
    tweens_.push_back(state);
    return Tween(state);
}

void TweenSystem::Advance(float scaledDelta, float /*unscaledDelta*/) {
    if (scaledDelta <= 0) return;
    // Callbacks may start or kill tweens: walk by index over the tweens present now,
    // holding each one while it runs.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<TweenState> tween = tweens_[i];
        if (!tween->finished) Step(*tween, scaledDelta);
    }
    // Erasing waits until the loop is over, because removing entries earlier would shift the
    // indices it walks.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& t) { return t->finished; });
}

void TweenSystem::Step(TweenState& tween, float scaledDelta) {
    Transform* target = tween.target.get();
    if (!target) {
        tween.finished = true;
        return;
    }
    tween.elapsed += scaledDelta;
    // Capped at 1: 0.6 s elapsed of 0.5 s still gives 1, so an overshoot ends on the final value.
    const float progress =
        tween.duration > 0 ? std::min(tween.elapsed / tween.duration, 1.0f) : 1.0f;
    tween.apply(*target, Evaluate(tween.ease, progress));
    if (progress < 1) return;
    tween.finished = true;
    // Moved out first, so the state no longer holds the callback while it runs.
    const std::function<void()> done = std::move(tween.onComplete);
    tween.onComplete = nullptr;
    if (done) done();
}

size_t TweenSystem::activeCount() const {
    return static_cast<size_t>(std::count_if(
        tweens_.begin(), tweens_.end(),
        [](const std::shared_ptr<TweenState>& t) { return !t->finished && t->target; }));
}

}  // namespace engine
