/*
 * Each call locks the weak pointer to the shared TweenState and does nothing if it is gone; the
 * setters also ignore a finished tween.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenState.h"

namespace engine {

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto state = state_.lock(); state && !state->finished)
        state->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto state = state_.lock(); state && !state->finished) state->ease = ease;
    return *this;
}

void Tween::Kill() {
    // Only marks the shared state, so every copy of the handle sees the tween as inactive.
    if (auto state = state_.lock()) state->finished = true;
}

bool Tween::IsActive() const {
    const auto state = state_.lock();
    return state && !state->finished && state->target;
}

}  // namespace engine
