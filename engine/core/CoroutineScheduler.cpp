/*
 * Holds suspended coroutines and delayed calls for their owners and runs the due ones in Advance.
 * A wait function records its deadline and current frame, the awaiter stores that in the
 * coroutine's promise, and Advance tests it through Due. Stopping, cancelling and finishing only
 * set a flag, and Sweep later removes flagged entries and destroys their frames. The owner pointer
 * serves only for comparison; whether the owner still lives is asked of its life token.
 */
#include "engine/core/CoroutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

namespace Wait {

WaitAwaiter Seconds(float seconds) {
    return {{WaitCondition::Kind::ScaledSeconds, Time::time() + seconds, Time::frameCount()}};
}

WaitAwaiter Realtime(float seconds) {
    return {{WaitCondition::Kind::RealSeconds, Time::realtimeSinceStartup() + seconds,
             Time::frameCount()}};
}

WaitAwaiter Frame() {
    return {{WaitCondition::Kind::NextFrame, 0, Time::frameCount()}};
}

}  // namespace Wait

CoroutineScheduler::~CoroutineScheduler() {
    Clear();
}

void CoroutineScheduler::Clear() {
    for (auto& s : sequences_) s->stopped = true;
    calls_.clear();
    Sweep();
}

void CoroutineScheduler::Start(Component& owner, std::string name, Coroutine routine) {
    // Release hands the frame over: from here on only Sweep destroys it.
    sequences_.push_back(std::make_unique<Sequence>(
        Sequence{&owner, owner.LifeToken(), std::move(name), routine.Release()}));
}

// Names need not be unique, so every match stops. A sequence that stops itself still runs on to
// its next wait and is then not resumed.
void CoroutineScheduler::Stop(const Component& owner, std::string_view name) {
    for (auto& s : sequences_)
        if (s->owner == &owner && s->name == name) s->stopped = true;
}

void CoroutineScheduler::StopAll(const Component& owner) {
    for (auto& s : sequences_)
        if (s->owner == &owner) s->stopped = true;
}

void CoroutineScheduler::AddInvoke(Component& owner, std::string name, double atScaledTime,
                                   std::function<void()> call) {
    calls_.push_back(std::make_unique<DelayedCall>(
        DelayedCall{&owner, owner.LifeToken(), std::move(name), atScaledTime, std::move(call)}));
}

void CoroutineScheduler::CancelInvoke(const Component& owner, std::string_view name) {
    for (auto& c : calls_)
        if (c->owner == &owner && c->name == name) c->cancelled = true;
}

bool CoroutineScheduler::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) {
        return c->owner == &owner && c->name == name && !c->cancelled;
    });
}

int CoroutineScheduler::Count(const Component& owner, std::string_view name) const {
    return static_cast<int>(std::count_if(sequences_.begin(), sequences_.end(), [&](const auto& s) {
        // Stopped entries stay in the list until the next Sweep, so they have to be left out.
        return s->owner == &owner && s->name == name && !s->stopped;
    }));
}

// Gone means either that the token has expired or that it still exists but holds false.
bool CoroutineScheduler::OwnerGone(const std::weak_ptr<bool>& life) {
    auto token = life.lock();
    return !token || !*token;
}

bool CoroutineScheduler::Due(const WaitCondition& wait) {
    // A wait begun in frame 7 cannot end before frame 8, however short it is.
    if (Time::frameCount() <= wait.afterFrame) return false;
    // Absorbs rounding in the summed times, so that a wait until 2.0 ends at 1.9999995 instead of
    // a frame later.
    constexpr double kEpsilon = 1e-6;
    switch (wait.kind) {
        case WaitCondition::Kind::NextFrame:
            return true;
        case WaitCondition::Kind::ScaledSeconds:
            // Frozen game time ends no scaled wait, not even one of 0 seconds.
            return Time::timeScale() > 0 && Time::time() + kEpsilon >= wait.until;
        case WaitCondition::Kind::RealSeconds:
            return Time::realtimeSinceStartup() + kEpsilon >= wait.until;
    }
    return false;
}

void CoroutineScheduler::Advance() {
    // The count is fixed up front so that sequences started by a resumed body are left for a later
    // pass. Looping by index matters too, since such a start may reallocate the vector; the
    // Sequence itself stays put behind its unique_ptr.
    const size_t sequenceCount = sequences_.size();
    for (size_t i = 0; i < sequenceCount; ++i) {
        Sequence* s = sequences_[i].get();
        if (s->stopped) continue;
        if (OwnerGone(s->ownerLife)) {
            s->stopped = true;
            continue;
        }
        if (!Due(s->handle.promise().wait)) continue;
        s->handle.resume();
        // A finished coroutine stays suspended at its final point, so its frame still has to be
        // destroyed by Sweep.
        if (s->handle.done()) s->stopped = true;
    }
    // Counted after the resumes, so a call with no delay that a sequence has just added fires in
    // this same pass. Calls added by other calls wait for the next one.
    const size_t callCount = calls_.size();
    for (size_t i = 0; i < callCount; ++i) {
        DelayedCall* c = calls_[i].get();
        if (c->cancelled) continue;
        if (OwnerGone(c->ownerLife)) {
            c->cancelled = true;
            continue;
        }
        if (Time::time() + 1e-6 < c->at) continue;
        // Marked as spent before it runs, so inside the call IsInvoking no longer counts it and
        // the same name can be queued again.
        c->cancelled = true;
        auto call = std::move(c->call);
        call();
    }
    Sweep();
}

void CoroutineScheduler::Sweep() {
    // Frames are destroyed after the lists are settled: a frame's destructors may
    // start or stop other sequences.
    std::vector<Coroutine::Handle> finished;
    for (auto& s : sequences_)
        if (s->stopped && s->handle) finished.push_back(std::exchange(s->handle, {}));
    std::erase_if(sequences_, [](const auto& s) { return s->stopped; });
    std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
    for (auto handle : finished) handle.destroy();
}

}  // namespace engine
