/*
 * Plays the network's part for one ad as a chain of delayed steps. Load, ShowFullScreen and the
 * user's actions change flags and queue a private step through Post; the dispatcher later runs
 * that step, which checks that it is still current and then calls the game's callback through
 * Report. Staleness is judged by two counters, one for loads and one for shows. SdkState's
 * full-screen slot decides which ad may show and which may close, and an owner must be registered
 * before a step can be queued.
 */
#include "sdk/SimulatedAd.h"

#include "engine/core/World.h"
#include "engine/services/Debug.h"
#include "sdk/AdScreen.h"
#include "sdk/CallbackDispatcher.h"
#include "sdk/SdkState.h"
#include "sdk/SimulatedNetwork.h"

namespace sdk {

std::shared_ptr<SimulatedAd> SimulatedAd::Create(AdKind kind, std::string placement) {
    auto ad = std::make_shared<SimulatedAd>(kind, std::move(placement));
    SdkState::Keep(ad);
    return ad;
}

SimulatedAd::SimulatedAd(AdKind kind, std::string placement)
    : kind_(kind), placement_(std::move(placement)) {}

void SimulatedAd::Register(engine::GameObject* owner) {
    owner_ = owner;
    // A null owner is stored as well: it unregisters the ad, after which Post logs an error and
    // queues nothing.
    if (!owner) return;
    owner->world().GetSystem<CallbackDispatcher>();
    owner->world().GetSystem<AdScreen>().Build(owner->world());
}

engine::World* SimulatedAd::world() const {
    return owner_ ? &owner_->world() : nullptr;
}

void SimulatedAd::Load() {
    if (disposed_) return;
    loaded_ = shown_ = false;
    // The raised number makes older queued loads stale: after two calls the step carrying 1 finds
    // generation_ at 2 and returns without a report.
    Post(SimulatedNetwork::Settings().loadLatencySeconds, &SimulatedAd::FinishLoad, ++generation_);
}

bool SimulatedAd::IsValid() const {
    return loaded_ && !shown_ && !disposed_;
}

bool SimulatedAd::ShowFullScreen() {
    if (kind_ == AdKind::Banner || !IsValid() || SdkState::FullScreen()) return false;
    shown_ = true;
    SdkState::SetFullScreen(shared_from_this());
    Post(0, &SimulatedAd::LogImpression);
    // The step carries the number of this show, so a timer left over from an earlier show that the
    // user closed early cannot close a later one.
    Post(SimulatedNetwork::Settings().showSeconds, &SimulatedAd::Close, ++show_);
    return true;
}

bool SimulatedAd::ShowBanner(BannerPosition at) {
    if (kind_ != AdKind::Banner || !loaded_ || disposed_) return false;
    SdkState::SetBanner(shared_from_this(), at);
    return true;
}

void SimulatedAd::Click() {
    Post(0, &SimulatedAd::ReportClick);
}

void SimulatedAd::CloseByUser() {
    // Uses the same show number as the timer. Whichever step runs first empties the full-screen
    // slot, and the other then returns at once.
    if (SdkState::FullScreen().get() == this) Post(0, &SimulatedAd::Close, show_);
}

void SimulatedAd::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    loaded_ = false;
    // SdkState may hold the last reference; without this one, Release could destroy the ad while
    // its own method is still running.
    const auto keepAlive = shared_from_this();
    SdkState::Release(*this);
}

void SimulatedAd::Post(double delaySeconds, Step step, int generation) {
    if (!owner_) {
        engine::Debug::LogError("sdk: the ad for placement \"" + placement_ +
                                "\" is not registered with a live scene object; its report is "
                                "dropped");
        return;
    }
    owner_->world().GetSystem<CallbackDispatcher>().Post(
        delaySeconds,
        [self = shared_from_this(), step, generation] { ((*self).*step)(generation); });
}

template <class Fn, class... Args>
void SimulatedAd::Report(const Fn& callback, const Args&... args) {
    if (!owner_ || !callback) return;
    // Assigning to a std::function while it runs would destroy the code being executed, so a copy
    // is called.
    const Fn call = callback;  // the callback may replace itself
    call(args...);
}

void SimulatedAd::FinishLoad(int generation) {
    if (disposed_ || generation != generation_) return;
    const auto error = SimulatedNetwork::LoadError(kind_, placement_);
    loaded_ = !error;
    if (error) {
        Report(callbacks.failed, *error);
        return;
    }
    const float refresh = SimulatedNetwork::Settings().bannerRefreshSeconds;
    // The refresh keeps the same generation, so a new Load ends the old chain instead of running
    // beside it. A failed answer has returned above, so no refresh follows it until Load is called
    // again.
    if (kind_ == AdKind::Banner && refresh > 0) Post(refresh, &SimulatedAd::FinishLoad, generation);
    Report(callbacks.loaded);
}

void SimulatedAd::LogImpression(int) {
    if (!disposed_) Report(callbacks.impressionLogged);
}

void SimulatedAd::ReportClick(int) {
    if (!disposed_) Report(callbacks.clicked);
}

void SimulatedAd::Close(int show) {
    // A show closes once: by its close button or at the end of its time.
    if (SdkState::FullScreen().get() != this || show != show_) return;
    // The slot is emptied before the callbacks run, so a `closed` handler can show another ad
    // straight away. With the default settings a show at 10 s closes at about 12 s and reports its
    // screen destroyed at about 12.1 s.
    SdkState::SetFullScreen(nullptr);
    const NetworkSettings& settings = SimulatedNetwork::Settings();
    if (kind_ == AdKind::Rewarded)
        Report(settings.rewardConfirmed ? callbacks.rewardConfirmed : callbacks.rewardRefused);
    Report(callbacks.closed);
    if (settings.activityDestroyedAfterClose)
        Post(settings.activityDestroyedDelaySeconds, &SimulatedAd::DestroyScreen);
}

void SimulatedAd::DestroyScreen(int) {
    Report(callbacks.activityDestroyed);
}

}  // namespace sdk
