#pragma once
// One ad object on the network's side: what a RewardedAd, InterstitialAd or
// BannerView handle refers to. SdkState keeps it from its creation until it is
// disposed, and each queued report keeps it until delivered.
//
// Every report goes through the CallbackDispatcher of the world of the scene object
// the ad is registered with, so it runs on the main thread between frames and never
// inside the call that caused it; an ad that is not registered has nowhere to report
// to, and a report whose scene object has been destroyed is dropped.
//
// A load reports `loaded` or `failed` after the settings' load latency, the answer
// decided by SimulatedNetwork when it is due; a later load supersedes an earlier one
// still on its way. A shown full-screen ad reports its impression at once, and after
// the settings' show time the user closes it (or earlier, by the close button that
// AdScreen shows after the settings' close-button time): a rewarded video first reports the
// reward confirmed (or refused), then `closed`, then, a moment later, the screen's
// `activityDestroyed`. Disposing stops the ad's loads, impressions and banner
// refreshes; the close and the screen's report still come, since the screen is the
// platform's, not the ad's.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "sdk/AdKind.h"

namespace sdk {

class SimulatedAd : public std::enable_shared_from_this<SimulatedAd> {
  public:
    // The events an ad reports; each kind of handle sets the ones it has.
    struct Callbacks {
        std::function<void()> loaded;
        std::function<void(const std::string& error)> failed;
        std::function<void()> impressionLogged;
        std::function<void()> clicked;
        std::function<void()> rewardConfirmed;
        std::function<void()> rewardRefused;
        std::function<void()> closed;
        std::function<void()> activityDestroyed;
    };

    // Kept by SdkState from here on.
    static std::shared_ptr<SimulatedAd> Create(AdKind kind, std::string placement);

    AdKind kind() const { return kind_; }
    const std::string& placement() const { return placement_; }
    bool disposed() const { return disposed_; }
    // The world of the scene object the ad is registered with; null before that or
    // once the object is gone.
    engine::World* world() const;

    Callbacks callbacks;

    void Register(engine::GameObject* owner);
    void Load();
    // Loaded, not shown since, not disposed.
    bool IsValid() const;
    // False, and nothing happens, unless the ad is valid and no other full-screen ad
    // is on screen.
    bool ShowFullScreen();
    // False unless the banner has loaded and is not disposed.
    bool ShowBanner(BannerPosition at);
    // The user taps the ad on screen.
    void Click();
    // The user taps the close button of the ad on screen: it closes at the next
    // delivery, as it would at the end of its show time. Nothing when it is not on
    // screen.
    void CloseByUser();
    void Dispose();

    SimulatedAd(AdKind kind, std::string placement);

  private:
    using Step = void (SimulatedAd::*)(int generation);
    void Post(double delaySeconds, Step step, int generation = 0);
    template <class Fn, class... Args>
    void Report(const Fn& callback, const Args&... args);

    void FinishLoad(int generation);
    void LogImpression(int);
    void ReportClick(int);
    void Close(int show);
    void DestroyScreen(int);

    AdKind kind_;
    std::string placement_;
    engine::Ref<engine::GameObject> owner_;
    int generation_ = 0;  // of the latest load
    bool loaded_ = false;
    bool shown_ = false;
    int show_ = 0;  // of the latest full-screen show
    bool disposed_ = false;
};

}  // namespace sdk
