/*
 * Forwards a component's requests to its world: enable changes go to the World itself, timed work
 * to its coroutine scheduler, with the component passed along as owner. Everything here goes
 * through gameObject_, which is null until the component is attached, so none of it may be called
 * from a constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

Transform* Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the world is told, so that it sees the new state.
    enabled_ = enabled;
    gameObject_->world().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

void Component::StartCoroutine(std::string name, Coroutine routine) {
    // The body has already run to its first wait, so one without waits is finished here.
    if (routine.done()) return;
    // Returning drops the routine, whose destructor destroys the suspended frame.
    if (!gameObject_->activeInHierarchy() || destroyed_) return;
    gameObject_->world().coroutines().Start(*this, std::move(name), std::move(routine));
}

void Component::StopCoroutine(std::string_view name) {
    gameObject_->world().coroutines().Stop(*this, name);
}

void Component::StopAllCoroutines() {
    gameObject_->world().coroutines().StopAll(*this);
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
    // The delay becomes an absolute deadline: 2.5 seconds asked at time 10 is due at 12.5.
    gameObject_->world().coroutines().AddInvoke(*this, std::move(name), Time::time() + delaySeconds,
                                                std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
    gameObject_->world().coroutines().CancelInvoke(*this, name);
}

bool Component::IsInvoking(std::string_view name) const {
    return gameObject_->world().coroutines().IsInvoking(*this, name);
}

}  // namespace engine
