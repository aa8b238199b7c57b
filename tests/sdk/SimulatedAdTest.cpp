// The simulated network's ad objects, through the handles the game holds: answers to
// loads, when reports arrive, the full-screen sequence, disposal and banners.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "sdk/BannerView.h"
#include "sdk/InterstitialAd.h"
#include "sdk/RewardedAd.h"
#include "tests/sdk/SdkTestSupport.h"

using sdk::AdKind;
using sdk::SimulatedNetwork;

namespace {

// Every report of one ad, by name, in arrival order.
struct Reports {
    // The callbacks hold a pointer to this object, so declare a Reports before the ad it is wired
    // to; it is then destroyed after the ad.
    std::vector<std::string> seen;

    // The overload is picked by the static type of the ad. One held as a plain AdHandle, such as
    // those from MakeAd, therefore records just its load results, even if it is a rewarded ad.
    void Wire(sdk::AdHandle& ad) {
        ad.SetOnLoaded([this] { seen.push_back("loaded"); });
        ad.SetOnFailed([this](const std::string& error) { seen.push_back("failed: " + error); });
    }
    void Wire(sdk::FullScreenAd& ad) {
        // The cast selects the base overload; without it this function would call itself without
        // end. The rewarded overload below chains to this one in the same way, so a rewarded ad
        // gets the callbacks of the three levels.
        Wire(static_cast<sdk::AdHandle&>(ad));
        ad.SetOnImpressionLogged([this] { seen.push_back("impression"); });
        ad.SetOnClicked([this] { seen.push_back("clicked"); });
        ad.SetOnClosed([this] { seen.push_back("closed"); });
        ad.SetOnActivityDestroyed([this] { seen.push_back("destroyed"); });
    }
    void Wire(sdk::RewardedAd& ad) {
        Wire(static_cast<sdk::FullScreenAd&>(ad));
        ad.SetOnRewardConfirmed([this] { seen.push_back("confirmed"); });
        ad.SetOnRewardRefused([this] { seen.push_back("refused"); });
    }
};

std::unique_ptr<sdk::AdHandle> MakeAd(AdKind kind, const std::string& placement) {
    // There is no default, so a compiler can warn when a new kind is missing here. Banner breaks
    // out to the final return, which also gives every path a value.
    switch (kind) {
        case AdKind::Rewarded:
            return std::make_unique<sdk::RewardedAd>(placement);
        case AdKind::Interstitial:
            return std::make_unique<sdk::InterstitialAd>(placement);
        case AdKind::Banner:
            break;
    }
    return std::make_unique<sdk::BannerView>(placement, sdk::BannerSize::Height50);
}

class SimulatedAdTest : public sdk_test::SdkTest {
  protected:
    // The base class has already made the world when this runs. The world owns the object, and
    // Fresh renews the SDK statics but not the world, so the pointer stays good when a test calls
    // Fresh again.
    engine::GameObject* owner = world->CreateGameObject("AdSDK");

    // A registered, wired ad, already loading.
    template <class Ad>
    std::unique_ptr<Ad> Loading(Reports& reports, const std::string& placement = "p") {
        auto ad = std::make_unique<Ad>(placement);
        // Registering comes before loading, because a load without a scene object logs an error
        // and reports nothing. Wiring also comes first, so the callbacks are in place before a
        // report can arrive.
        ad->Register(owner);
        reports.Wire(*ad);
        ad->Load();
        return ad;
    }
};

// Each case changes the network after Load has been called, so the expected answers show that the
// outcome is decided when the report is due, not when the load is requested.
TEST_F(SimulatedAdTest, LoadsAnswerAsTheNetworkSaysWhenTheReportIsDue) {
    struct Case {
        std::string name;
        AdKind kind;
        std::string placement;
        std::function<void()> before;  // after the load, before its report
        std::string expected;
    };
    // Declared ahead of the table because two of its lambdas capture it by reference and run
    // later, in the loop.
    sdk::NetworkSettings failingOne;
    failingOne.failingPlacements = {"bad"};
    const std::vector<Case> cases = {
        {"filled", AdKind::Rewarded, "p", [] {}, "loaded"},
        {"no rewarded fill", AdKind::Rewarded, "p",
         [] { SimulatedNetwork::SetFill(AdKind::Rewarded, false); }, "failed: No fill"},
        {"other kind's fill", AdKind::Interstitial, "p",
         [] { SimulatedNetwork::SetFill(AdKind::Rewarded, false); }, "loaded"},
        {"every kind off", AdKind::Banner, "p", [] { SimulatedNetwork::SetFill(false); },
         "failed: No fill"},
        {"kind failing", AdKind::Banner, "p", [] { SimulatedNetwork::FailKind(AdKind::Banner); },
         "failed: Network error"},
        {"fill on lifts failures", AdKind::Interstitial, "p",
         [] {
             SimulatedNetwork::FailKind(AdKind::Interstitial);
             SimulatedNetwork::SetFill(true);
         },
         "loaded"},
        {"failing placement", AdKind::Rewarded, "bad",
         [&] { SimulatedNetwork::UseSettings(failingOne); }, "failed: Network error"},
        {"other placement", AdKind::Rewarded, "good",
         [&] { SimulatedNetwork::UseSettings(failingOne); }, "loaded"},
        {"no placement", AdKind::Interstitial, "", [] {}, "failed: Invalid placement"},
        {"SDK not initialised", AdKind::Rewarded, "p", [] { sdk::SdkState::Relaunch(); },
         "failed: SDK not initialised"},
    };
    for (const Case& c : cases) {
        // Undoes what the previous case did to fill, failures, settings or initialisation;
        // otherwise one case would decide the answer of the next.
        Fresh(sdk::NetworkSettings{});
        Reports reports;
        auto ad = MakeAd(c.kind, c.placement);
        ad->Register(owner);
        reports.Wire(*ad);
        ad->Load();
        c.before();
        // Seconds rounds up and adds a frame: 0.5 s is 30 frames plus 1, so 31 frames, about 0.517
        // s, enough for the default latency.
        Seconds(0.5);
        // Comparing the whole list also catches a second report, not just a wrong one.
        EXPECT_EQ(reports.seen, std::vector<std::string>{c.expected}) << c.name;
    }
}

TEST_F(SimulatedAdTest, ReportsComeAfterTheLatencyOfRealTimeNeverInsideTheCall) {
    engine::Time::SetTimeScale(0);  // a paused race still gets its ads
    Reports reports;
    const auto ad = Loading<sdk::RewardedAd>(reports);
    EXPECT_TRUE(reports.seen.empty());
    Frames(28);  // 0.47 s
    EXPECT_TRUE(reports.seen.empty());
    // 28 + 3 = 31 frames, about 0.517 s, so the default latency must end between 0.467 s and this
    // point.
    Frames(3);
    EXPECT_EQ(reports.seen, std::vector<std::string>{"loaded"});
}

TEST_F(SimulatedAdTest, AReportQueuedByAReportWaitsForTheNextFrame) {
    sdk::NetworkSettings instant;
    // With no latency the new load is due as soon as it is made, which leaves the delivery rule as
    // the one thing that can hold it back.
    instant.loadLatencySeconds = 0;
    Fresh(instant);
    auto ad = std::make_unique<sdk::InterstitialAd>("p");
    ad->Register(owner);
    int loads = 0;
    ad->SetOnLoaded([&] {
        ++loads;
        // If the same delivery took this in, each report would queue another and the frame would
        // never end. Held over, it gives one load a frame: 1, 2, 3.
        ad->Load();  // due at once, but not in this delivery
    });
    ad->Load();
    EXPECT_EQ(loads, 0);
    for (int frame = 1; frame <= 3; ++frame) {
        Frames();
        EXPECT_EQ(loads, frame);
    }
}

TEST_F(SimulatedAdTest, AShownAdReportsImpressionThenTheUsersCloseThenItsScreen) {
    struct Case {
        std::string name;
        AdKind kind;
        bool rewardConfirmed;
        bool screenReport;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"rewarded",
         AdKind::Rewarded,
         true,
         true,
         {"loaded", "impression", "confirmed", "closed", "destroyed"}},
        {"reward refused",
         AdKind::Rewarded,
         false,
         true,
         {"loaded", "impression", "refused", "closed", "destroyed"}},
        {"no screen report",
         AdKind::Rewarded,
         true,
         false,
         {"loaded", "impression", "confirmed", "closed"}},
        {"interstitial",
         AdKind::Interstitial,
         true,
         true,
         {"loaded", "impression", "closed", "destroyed"}},
    };
    for (const Case& c : cases) {
        sdk::NetworkSettings settings;
        settings.rewardConfirmed = c.rewardConfirmed;
        settings.activityDestroyedAfterClose = c.screenReport;
        // The settings have to be in force before Loading creates the ad, and this also clears the
        // screen state of the previous case.
        Fresh(settings);
        Reports reports;
        std::unique_ptr<sdk::FullScreenAd> ad;
        if (c.kind == AdKind::Rewarded)
            ad = Loading<sdk::RewardedAd>(reports);
        else
            ad = Loading<sdk::InterstitialAd>(reports);
        // Show is refused until the load has been reported, so the wait is part of the sequence.
        Seconds(0.5);
        ASSERT_TRUE(ad->Show()) << c.name;
        EXPECT_EQ(sdk::SdkState::FullScreenKind(), c.kind) << c.name;
        // 1.9 s becomes 115 frames, about 1.917 s, with the ad still up. The next wait adds 13,
        // reaching 128 frames or about 2.133 s, so the close must fall between the two.
        Seconds(1.9);
        EXPECT_EQ(reports.seen.back(), "impression") << c.name << ": closed before the show time";
        Seconds(0.1 + 0.1);
        EXPECT_EQ(reports.seen, c.expected) << c.name;
        EXPECT_FALSE(sdk::SdkState::FullScreenKind()) << c.name;
    }
}

TEST_F(SimulatedAdTest, AnAdIsValidFromItsLoadUntilItIsShownAndOneFullScreenAtATime) {
    Reports first, second;
    const auto video = Loading<sdk::RewardedAd>(first);
    const auto inter = Loading<sdk::InterstitialAd>(second);
    EXPECT_FALSE(video->IsValid());
    // A refused Show does not use up the ad: the same one loads and shows below.
    EXPECT_FALSE(video->Show());
    Seconds(0.5);
    EXPECT_TRUE(video->IsValid());
    EXPECT_TRUE(video->Show());
    EXPECT_FALSE(video->IsValid());
    // Refused for two reasons by now: the ad has been spent by its first showing, and the screen
    // is taken.
    EXPECT_FALSE(video->Show());
    EXPECT_FALSE(inter->Show()) << "the screen is taken by the video";
    EXPECT_TRUE(inter->IsValid());
    // 121 frames, about 2.017 s, take the video past its close and free the screen. The
    // interstitial needs no new load, since its refused Show left it valid.
    Seconds(2);
    EXPECT_TRUE(inter->Show());
}

TEST_F(SimulatedAdTest, DisposingStopsLoadsButTheClosedScreenStillReports) {
    // Counts are compared with this baseline, so ads that exist already do not matter.
    const std::size_t before = sdk::SdkState::LiveAds();
    Reports dropped;
    const auto early = Loading<sdk::RewardedAd>(dropped);
    EXPECT_EQ(sdk::SdkState::LiveAds(), before + 1);
    early->Dispose();
    // The count drops at Dispose, not at destruction: the handle stays in scope to the end of the
    // test.
    EXPECT_EQ(sdk::SdkState::LiveAds(), before);
    // A load after disposal is ignored, so neither this one nor the one already on its way reports
    // during the next second.
    early->Load();
    Seconds(1);
    EXPECT_TRUE(dropped.seen.empty());
    EXPECT_FALSE(early->IsValid());

    Reports shown;
    auto video = Loading<sdk::RewardedAd>(shown);
    // This replaces the callback that Wire set, so it has to record "closed" itself. Disposing
    // from inside the report must neither break the delivery nor stop the "destroyed" report that
    // follows.
    video->SetOnClosed([&] {
        shown.seen.push_back("closed");
        video->Dispose();  // as the adapter does
    });
    Seconds(0.5);
    ASSERT_TRUE(video->Show());
    Seconds(2.2);
    EXPECT_EQ(shown.seen, (std::vector<std::string>{"loaded", "impression", "confirmed", "closed",
                                                    "destroyed"}));
    EXPECT_EQ(sdk::SdkState::LiveAds(), before);
}

TEST_F(SimulatedAdTest, ReportsNeedALiveRegisteredSceneObject) {
    Reports unregistered;
    sdk::RewardedAd loose("p");
    unregistered.Wire(loose);
    loose.Load();
    // Checked straight after the call, which shows that a load on an unregistered ad is refused at
    // once and not when its report would be due.
    EXPECT_EQ(Errors().size(), 1u);

    Reports orphaned;
    const auto ad = Loading<sdk::RewardedAd>(orphaned);
    // The load is already on its way here, so its report must be dropped when the object it was
    // registered with has gone.
    world->Destroy(owner);
    Seconds(1);
    EXPECT_TRUE(unregistered.seen.empty());
    EXPECT_TRUE(orphaned.seen.empty());
}

TEST_F(SimulatedAdTest, ALaterLoadSupersedesOneOnItsWay) {
    Reports reports;
    const auto ad = Loading<sdk::InterstitialAd>(reports);
    Seconds(0.3);
    ad->Load();
    // Each wait is 19 frames. By now 38 frames, about 0.633 s, have passed since the first load,
    // which would have reported, but just 19 since the second. The last wait brings the second to
    // 38 and gives a single report.
    Seconds(0.3);
    EXPECT_TRUE(reports.seen.empty());
    Seconds(0.3);
    EXPECT_EQ(reports.seen, std::vector<std::string>{"loaded"});
}

TEST_F(SimulatedAdTest, ABannerShowsOnceLoadedUntilDisposedOrReplaced) {
    auto first = std::make_unique<sdk::BannerView>("b1", sdk::BannerSize::Height50);
    auto second = std::make_unique<sdk::BannerView>("b2", sdk::BannerSize::Height50);
    for (sdk::BannerView* view : {first.get(), second.get()}) {
        view->Register(owner);
        view->Load();
    }
    // A refused Show leaves the banner slot empty, and it is not remembered: the banner has to be
    // shown again after it has loaded.
    EXPECT_FALSE(first->Show(sdk::BannerPosition::Bottom));
    EXPECT_FALSE(sdk::SdkState::Banner());
    Seconds(0.5);
    EXPECT_TRUE(first->Show(sdk::BannerPosition::Bottom));
    EXPECT_EQ(sdk::SdkState::BannerPlacement(), "b1");
    EXPECT_EQ(sdk::SdkState::BannerAt(), sdk::BannerPosition::Bottom);
    EXPECT_TRUE(second->Show(sdk::BannerPosition::Top));
    EXPECT_EQ(sdk::SdkState::BannerPlacement(), "b2");
    // The first banner was already replaced, so disposing of it must leave the slot to the second;
    // clearing it blindly would take down a banner still in use.
    first->Dispose();
    EXPECT_EQ(sdk::SdkState::BannerPlacement(), "b2");
    second->Dispose();
    EXPECT_FALSE(sdk::SdkState::Banner());
}

TEST_F(SimulatedAdTest, ALoadedBannerRefreshesAndReportsEachResult) {
    sdk::NetworkSettings settings;
    settings.bannerRefreshSeconds = 1;
    Fresh(settings);
    Reports reports;
    // The banner is never shown in this test: having loaded is enough to start the refreshes.
    const auto view = MakeAd(AdKind::Banner, "b");
    view->Register(owner);
    reports.Wire(*view);
    view->Load();
    Seconds(0.5);
    // 31 + 61 = 92 frames, about 1.533 s: time for the first load and one refresh a second later,
    // but not for another.
    Seconds(1);
    EXPECT_EQ(reports.seen, (std::vector<std::string>{"loaded", "loaded"}));
    SimulatedNetwork::SetFill(AdKind::Banner, false);
    Seconds(1);
    EXPECT_EQ(reports.seen.back(), "failed: No fill");
    // Three refresh periods pass without a fourth report, so after a failure the banner does not
    // try again by itself.
    Seconds(3);
    EXPECT_EQ(reports.seen.size(), 3u) << "a failed banner stops refreshing";
}

TEST_F(SimulatedAdTest, ClickingTheAdOnScreenReportsAClick) {
    Reports reports;
    const auto ad = Loading<sdk::InterstitialAd>(reports);
    Seconds(0.5);
    ASSERT_TRUE(ad->Show());
    sdk::SdkState::FullScreen()->Click();
    // Neither the impression nor the click is delivered inside its call. Both wait for the next
    // frame and then arrive in the order in which they were made.
    EXPECT_EQ(reports.seen.back(), "loaded");
    Frames();
    EXPECT_EQ(reports.seen, (std::vector<std::string>{"loaded", "impression", "clicked"}));
}

}  // namespace
