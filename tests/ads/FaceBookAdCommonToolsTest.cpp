// The adapter in a small scene over the simulated network: the slots it builds, the
// loads and reloads, the reward at each close, interstitial failures, the banner
// walk and the app SDK's activation.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/AdPlacements.h"
#include "ads/AllAdSDKCommonTools.h"
#include "ads/FaceBookAdCommonTools.h"
#include "engine/resources/Resources.h"
#include "sdk/AppSdk.h"
#include "tests/ads/AdsTestSupport.h"

namespace {

using Tools = AllAdSDKCommonTools;

// Keeps the order of the list, so comparing the result checks the sorting as well as the prices.
std::vector<float> Prices(const Tools::SlotList& list) {
    std::vector<float> prices;
    for (const auto& slot : list) prices.push_back(slot->Price);
    return prices;
}

// Counts whole lines that equal the text exactly; a longer line that merely contains it does not
// count.
int Count(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

// For messages whose tail varies. rfind with start position 0 can match at the very beginning
// only, which makes it a starts-with test.
int CountStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

class AdapterTest : public ads_test::AdsTest {
  protected:
    // The adapter's object, created (so its creation step has run) but not started.
    void Launch(const sdk::NetworkSettings& settings = {}) {
        // Assigning from make_unique alone would build the new world while the old one still
        // lived. The explicit reset ends the old world first, which matters to the tests that
        // launch several times in a loop.
        world.reset();
        world = std::make_unique<engine::World>();
        Fresh(settings);
        sdk::SdkState::Relaunch();  // the adapter initialises the advertising SDK itself
        adapter = world->CreateGameObject("AdSDK")->AddComponent<FaceBookAdCommonTools>();
    }
    // Launch, scene start, and every first load reported.
    void LaunchLoaded(const sdk::NetworkSettings& settings = {}) {
        Launch(settings);
        // Uses the latency of the settings passed in, so the wait stays right for a test that
        // changes it. The frames run here include the scene start.
        Seconds(settings.loadLatencySeconds);
    }
    // The asset is loaded on the first call and held by the static for the rest of the process, so
    // the returned reference stays valid across launches.
    const AdPlacements& Ids() const {
        static const auto ids = engine::Resources::Load<AdPlacements>(AdPlacements::kPath);
        return *ids;
    }

    // Owned by the world. Each Launch replaces it, and a copy kept from an earlier launch would
    // dangle.
    FaceBookAdCommonTools* adapter = nullptr;
};

TEST_F(AdapterTest, SceneStartBuildsPriceOrderedListsOfTheLatestSlots) {
    Launch();
    EXPECT_EQ(FaceBookAdCommonTools::Inst, adapter);
    // Creation publishes Inst but lists no slot yet; the lists are filled by the frames that
    // follow.
    EXPECT_TRUE(Tools::allAdRVItems().empty());
    Frames();  // scene start
    EXPECT_EQ(Prices(Tools::allAdRVItems()), (std::vector<float>{40, 30, 20, 10, 5, 0}));
    EXPECT_EQ(Prices(Tools::allAdInterItems()), (std::vector<float>{25, 20, 15, 10, 5, 0}));
    EXPECT_EQ(Prices(Tools::allAdBannerItems()), (std::vector<float>{5, 2.5f, 0}));

    // Slot numbers rise with the price while the lists run from dear to cheap, so RVitem6 at price
    // 40 comes first and RVitem1 at 0 last. Comparing shared pointers checks identity: the list
    // must hold the very slots the adapter holds now, not others with equal prices.
    const std::vector<std::shared_ptr<AdItem>> rewarded = {adapter->RVitem6, adapter->RVitem5,
                                                           adapter->RVitem4, adapter->RVitem3,
                                                           adapter->RVitem2, adapter->RVitem1};
    EXPECT_EQ(Tools::allAdRVItems(), rewarded);
    const std::vector<std::shared_ptr<AdItem>> banners = {
        adapter->bannerItem3, adapter->bannerItem2, adapter->bannerItem1};
    EXPECT_EQ(Tools::allAdBannerItems(), banners);

    // The set drops duplicates across all three kinds, so its size reaches 6 + 6 + 3 = 15 only if
    // no two slots share a placement.
    std::set<std::string> ids;
    for (const auto* list :
         {&Tools::allAdRVItems(), &Tools::allAdInterItems(), &Tools::allAdBannerItems()})
        for (const auto& slot : *list) {
            EXPECT_FALSE(slot->isAdmob);
            ids.insert(slot->adUnitId);
        }
    EXPECT_EQ(ids.size(), 15u);
    EXPECT_FALSE(ids.count(""));
    // Slots are numbered from one and the asset's arrays from zero, hence RVitem6 with
    // rewarded[5].
    EXPECT_EQ(adapter->RVitem6->adUnitId, Ids().rewarded[5]);
    EXPECT_EQ(adapter->InterItem1->adUnitId, Ids().interstitial[0]);
    EXPECT_EQ(adapter->bannerItem2->adUnitId, Ids().banner[1]);
}

TEST_F(AdapterTest, TwoRewardedSetsAreRequestedAtStartAndOnlyTheSecondIsListed) {
    Launch();
    engine::GameObject* listener = world->CreateGameObject("Listener");
    std::vector<bool> loaded;
    // Attached after creation but before the first frame, early enough to hear the reports of both
    // sets.
    Tools::OnHandleRewardedAdLoaded().AddListener(*listener,
                                                  [&](bool valid) { loaded.push_back(valid); });
    Seconds(0.5);
    // Two sets of six slots give twelve reports, although the list checked below holds six.
    EXPECT_EQ(loaded, std::vector<bool>(12, true));
    for (const std::string price : {"0", "5", "10", "20", "30", "40"})
        EXPECT_EQ(Count(Infos(), "FB RV" + price + "广告加载是否成功:True"), 2) << price;
    EXPECT_EQ(Tools::allAdRVItems().size(), 6u);
    EXPECT_EQ(Tools::ReadyCount(Tools::allAdRVItems()), 6);
    EXPECT_EQ(Tools::ReadyCount(Tools::allAdInterItems()), 6);
    // One line for this price, against two per rewarded price: interstitials are requested once at
    // start.
    EXPECT_EQ(Count(Infos(), "FaceBook Inter 成功 25"), 1);
}

// Both cases expect the same outcome. The reward follows the close of the video, whether or not
// the network confirms it.
TEST_F(AdapterTest, EveryCloseFiresTheRewardOnceBeforeTheAdIsDisposed) {
    struct Case {
        std::string name;
        bool networkConfirms;
    };
    for (const Case& c : {Case{"confirmed", true}, Case{"refused", false}}) {
        sdk::NetworkSettings settings;
        settings.rewardConfirmed = c.networkConfirms;
        LaunchLoaded(settings);
        engine::GameObject* listener = world->CreateGameObject("Listener");
        struct Heard {
            std::string requester;
            std::size_t liveAds;
        };
        // The requester and the number of live ads are recorded inside the callback, because by
        // the time the test looks again the closed ad is already gone.
        std::vector<Heard> heard;
        Tools::OnHandleUserEarnedReward().AddListener(*listener, [&] {
            heard.push_back({Tools::RewardRequester(), sdk::SdkState::LiveAds()});
        });
        for (const std::string requester : {"RunnerUIController", "BoxUI"}) {
            const std::size_t calls = heard.size();
            ASSERT_TRUE(Tools::IsCanShowRewardView()) << c.name;
            Tools::ShowRewardedVideo(requester);
            // The video is still playing after these frames, so a reward heard now would have come
            // from the show and not from the close.
            Frames();
            EXPECT_EQ(heard.size(), calls) << c.name << ": the reward comes at the close";
            Seconds(2);
            ASSERT_EQ(heard.size(), calls + 1) << c.name;
            EXPECT_EQ(heard.back().requester, requester) << c.name;
            // The count taken in the callback still included the closing ad, so one less now
            // proves the order: reward first, disposal second. The check comes right after the
            // close because a later reload adds a live ad again.
            EXPECT_EQ(sdk::SdkState::LiveAds(), heard.back().liveAds - 1)
                << c.name << ": disposed after the reward";
        }
        // Leaves time for a late or repeated reward from either show; the total must stay at one
        // per show.
        Seconds(5);
        EXPECT_EQ(heard.size(), 2u) << c.name;
    }
}

TEST_F(AdapterTest, AClosedAdReloadsOnItsScreenReportOnlyWhileTheCloseFlagIsSet) {
    struct Kind {
        std::string name;
        Tools::SlotList& (*list)();  // of the current launch
        void (*show)();
        void (*rebuild)();
        int reloadLines;  // error lines announcing the reload
    };
    // Function pointers carry no default arguments, so ShowRewardedVideo, which can be called
    // without its requester, needs a lambda to fit the show field.
    const std::vector<Kind> kinds = {
        {"rewarded", &Tools::allAdRVItems, [] { Tools::ShowRewardedVideo(); },
         &Tools::InitRewardView, 1},
        {"interstitial", &Tools::allAdInterItems, &Tools::ShowInterstitial,
         &Tools::InitInterstitial, 0},
    };
    struct Case {
        std::string name;
        bool anotherLoadInBetween;  // a slot of the kind finishes loading between close and screen
    };
    for (const Kind& kind : kinds) {
        for (const Case& c : {Case{"nothing in between", false}, Case{"a load in between", true}}) {
            sdk::NetworkSettings settings;
            // Holds the screen's report back to one second after the close, which opens a gap wide
            // enough for another load to finish in.
            settings.activityDestroyedDelaySeconds = 1;
            LaunchLoaded(settings);
            // Keeps the slot being shown alive and reachable even after a rebuild has put other
            // slots in the list.
            const std::shared_ptr<AdItem> best = kind.list()[0];
            kind.show();
            Seconds(1.8);
            // The rebuild starts at 1.8 s and its loads report 0.5 s later, after the close at 2 s
            // and before the screen report at 3 s. That report then finds the close flag cleared
            // and reloads nothing.
            if (c.anotherLoadInBetween) kind.rebuild();  // reports at 2.3 s of the show
            Seconds(1.4);                                // closed at 2 s, screen at 3 s
            const bool reloads = !c.anotherLoadInBetween;
            EXPECT_EQ(Count(Errors(), "FaceBook奖励广告再次加载"), reloads ? kind.reloadLines : 0)
                << kind.name << ": " << c.name;
            // Brings the clock to 3.7 s. A reload begun at the screen report at 3 s has finished
            // by 3.5 s.
            Seconds(0.5);
            EXPECT_EQ(best->IsCanShow(), reloads) << kind.name << ": " << c.name;
            // Six in both cases, for different reasons: either the shown slot was reloaded, or the
            // list was rebuilt with fresh slots while the shown one stayed spent.
            EXPECT_EQ(Tools::ReadyCount(kind.list()), 6) << kind.name << ": " << c.name;
            // The error counts above are per case, so lines of this launch must not reach the next
            // one.
            log->Clear();
        }
    }
}

TEST_F(AdapterTest, ARewardedShowThatNeverDisplaysReloadsItsSlot) {
    LaunchLoaded();
    engine::GameObject* listener = world->CreateGameObject("Listener");
    int rewards = 0;
    Tools::OnHandleUserEarnedReward().AddListener(*listener, [&] { ++rewards; });
    // Takes the full screen first, so that the rewarded show below has nowhere to display.
    Tools::ShowInterstitial();
    ASSERT_EQ(sdk::SdkState::FullScreenKind(), sdk::AdKind::Interstitial);
    const std::shared_ptr<AdItem> best = Tools::allAdRVItems()[0];

    Tools::ShowRewardedVideo("RunnerUIController");  // the interstitial holds the screen
    EXPECT_EQ(sdk::SdkState::FullScreenKind(), sdk::AdKind::Interstitial);
    // The failed show spends the slot at once, although nobody saw the video; a new load is needed
    // before it can serve again.
    EXPECT_FALSE(best->IsCanShow());
    EXPECT_EQ(CountStarting(Errors(), "FaceBook RV 40广告未能播放"), 1);
    Seconds(sdk::NetworkSettings{}.loadLatencySeconds);
    EXPECT_TRUE(best->IsCanShow()) << "the spent slot has a fresh video";
    EXPECT_EQ(Tools::ReadyCount(Tools::allAdRVItems()), 6);
    // Outlasts the interstitial as well, so a reward wrongly raised by its close would be heard
    // too.
    Seconds(3);
    EXPECT_EQ(rewards, 0) << "a video that never showed earns nothing";
}

TEST_F(AdapterTest, AFailedInterstitialStaysUnavailableAndTheOthersServe) {
    sdk::NetworkSettings settings;
    settings.failingPlacements = {Ids().interstitial[5]};  // InterItem6, price 25
    LaunchLoaded(settings);
    EXPECT_EQ(Count(Infos(), "FaceBook Inter失败:25+error: Network error"), 1);
    EXPECT_EQ(Tools::ReadyCount(Tools::allAdInterItems()), 5);
    // Baseline for the wait below. A retry would create another ad and raise this count.
    const std::size_t liveAds = sdk::SdkState::LiveAds();
    Seconds(10);
    EXPECT_FALSE(adapter->InterItem6->IsCanShow());
    EXPECT_EQ(sdk::SdkState::LiveAds(), liveAds) << "no retry";

    Tools::ShowInterstitial();
    // The list starts with the failed slot at price 25, so the choice falls on index 1, InterItem5
    // at 20.
    EXPECT_EQ(Tools::InterstitialIndex(), 1);
    EXPECT_EQ(Count(Infos(), "当前播放的插屏是第1个,是否是admobFalse,价格是20"), 1);
    EXPECT_EQ(sdk::SdkState::FullScreenKind(), sdk::AdKind::Interstitial);
    Seconds(2 + 0.1 + 0.5);  // closed, screen gone, reloaded
    // Still five: the shown slot has been reloaded and the failed one is still missing.
    EXPECT_EQ(Tools::ReadyCount(Tools::allAdInterItems()), 5);
    EXPECT_TRUE(adapter->InterItem5->IsCanShow());
    // One line from the first load and one from the reload after the close.
    EXPECT_EQ(Count(Infos(), "FaceBook Inter 成功 20"), 2);
}

TEST_F(AdapterTest, RewardedLoadFailuresAreLoggedAndNotRetried) {
    sdk::NetworkSettings settings;
    settings.rewardedFill = false;
    LaunchLoaded(settings);
    // Twice, because both sets requested at start include a slot at this price.
    EXPECT_EQ(Count(Errors(), "FaceBook RV 40广告加载失败 : No fill"), 2);
    // Six prices in two sets make twelve failures. The same count ten seconds later shows that
    // none was tried again.
    EXPECT_EQ(CountStarting(Errors(), "FaceBook RV "), 12);
    EXPECT_FALSE(Tools::IsCanShowRewardView());
    Seconds(10);
    EXPECT_EQ(CountStarting(Errors(), "FaceBook RV "), 12);
}

TEST_F(AdapterTest, TheBannerWalksDownThePricesUntilOneLoads) {
    struct Case {
        std::string name;
        std::vector<int> failing;  // bannerItem indices whose placement fails
        bool bannerFill;
        std::vector<std::string> errors;
        int loads;
        // Indexes the placements, cheapest first: 2 is bannerItem3 at price 5, 0 is bannerItem1 at
        // price 0.
        int shown;  // bannerItem index on screen, -1 none
    };
    const std::vector<Case> cases = {
        {"first loads", {}, true, {"FaceBook Banner广告加载成功,价格为5"}, 1, 2},
        {"first fails",
         {2},
         true,
         {"FB Banner 5 Ad失败 : Network error", "FaceBook Banner广告加载成功,价格为2.5"},
         2,
         1},
        {"all fail",
         {},
         false,
         {"FB Banner 5 Ad失败 : No fill", "FB Banner 2.5 Ad失败 : No fill",
          "FB Banner 0 Ad失败 : No fill", " Banner广告全部加载失败"},
         3,
         -1},
    };
    for (const Case& c : cases) {
        sdk::NetworkSettings settings;
        settings.bannerFill = c.bannerFill;
        for (const int index : c.failing) settings.failingPlacements.push_back(Ids().banner[index]);
        LaunchLoaded(settings);
        // The walk loads one banner at a time, so three failures in a row take three latencies;
        // LaunchLoaded has waited for the first and this covers the rest.
        Seconds(1.5);
        // Compares the whole error log, so order counts and an extra line fails the test. The
        // success message belongs here as well, since it is logged as an error.
        EXPECT_EQ(Errors(), c.errors) << c.name;
        EXPECT_EQ(Count(Infos(), "FaceBook Banner 加载中"), c.loads) << c.name;
        EXPECT_EQ(sdk::SdkState::BannerPlacement(), c.shown < 0 ? "" : Ids().banner[c.shown])
            << c.name;
        EXPECT_EQ(sdk::SdkState::BannerAt(), sdk::BannerPosition::Bottom) << c.name;
        // BannerIndex counts from the dearest slot, the opposite way to shown: placement 2 is
        // index 0 and placement 1 is index 1. When all three fail the index ends at 3, one past
        // the last slot.
        EXPECT_EQ(Tools::BannerIndex(), c.shown < 0 ? 3 : 2 - c.shown) << c.name;
        log->Clear();
    }
}

TEST_F(AdapterTest, ASecondNetworkBannerStopsTheWalkSilently) {
    sdk::NetworkSettings settings;
    settings.failingPlacements = {Ids().banner[2]};
    Launch(settings);
    Frames();  // scene start: the 5 slot is loading
    // Set while the first load is still pending, so the walk meets the flag when that load fails
    // and it turns to the second slot.
    Tools::allAdBannerItems()[1]->isAdmob = true;
    Seconds(2);
    // Just the failure of the first slot; the line that announces that all banners failed must not
    // appear.
    EXPECT_EQ(Errors(), std::vector<std::string>{"FB Banner 5 Ad失败 : Network error"});
    EXPECT_EQ(Count(Infos(), "FaceBook Banner 加载中"), 1);
    EXPECT_FALSE(sdk::SdkState::Banner());
    // The index has moved on to the flagged slot even though nothing was requested for it.
    EXPECT_EQ(Tools::BannerIndex(), 1);
}

TEST_F(AdapterTest, ALaterFailureOfTheShownBannerMovesOnToTheNextPrice) {
    sdk::NetworkSettings settings;
    settings.bannerRefreshSeconds = 1;
    LaunchLoaded(settings);
    ASSERT_EQ(sdk::SdkState::BannerPlacement(), Ids().banner[2]);
    // Fails the placement only after its first load has succeeded. This changes the test's own
    // copy, which reaches the network through UseSettings on the next line.
    settings.failingPlacements = {Ids().banner[2]};
    sdk::SimulatedNetwork::UseSettings(settings);
    Seconds(1 + 0.5);  // the refresh fails, the 2.5 slot loads
    EXPECT_EQ(sdk::SdkState::BannerPlacement(), Ids().banner[1]);
    EXPECT_EQ(Tools::BannerIndex(), 1);
}

TEST_F(AdapterTest, TheAppIsActivatedAtCreationAndOnEveryResume) {
    struct Case {
        std::string name;
        bool resumeBeforeInitCompletes;
    };
    // Both cases expect two activations, one from creation and one from the resume, wherever the
    // resume falls relative to the initialisation.
    for (const Case& c : {Case{"resume after", false}, Case{"resume before", true}}) {
        Launch();
        EXPECT_FALSE(sdk::AppSdk::IsInitialized());
        // Initialisation is still running here, so this activation has to wait for it. One made
        // too early would show up as an error line starting with "sdk: ".
        if (c.resumeBeforeInitCompletes) adapter->OnApplicationPause(false);
        Seconds(sdk::SimulatedNetwork::Settings().appInitSeconds);
        // Going to the background must not activate the app; the count of two below would become
        // three.
        adapter->OnApplicationPause(true);
        if (!c.resumeBeforeInitCompletes) adapter->OnApplicationPause(false);
        EXPECT_EQ(sdk::SdkState::AppActivations(), 2) << c.name;
        EXPECT_EQ(CountStarting(Errors(), "sdk: "), 0) << c.name << ": activated before init";
        world->Destroy(adapter->gameObject());
        Frames();
        EXPECT_EQ(FaceBookAdCommonTools::Inst, nullptr) << c.name;
    }
}

TEST(AdPlacementsTest, TheAssetHoldsFifteenDistinctPlacements) {
    const auto ids = engine::Resources::Load<AdPlacements>(AdPlacements::kPath);
    ASSERT_TRUE(ids);
    EXPECT_EQ(ids->rewarded.size(), 6u);
    EXPECT_EQ(ids->interstitial.size(), 6u);
    EXPECT_EQ(ids->banner.size(), 3u);
    // Blank ids are skipped on insertion, so an unfilled placement lowers the count just as a
    // duplicate does.
    std::set<std::string> distinct;
    for (const auto* list : {&ids->rewarded, &ids->interstitial, &ids->banner})
        for (const std::string& id : *list)
            if (!id.empty()) distinct.insert(id);
    EXPECT_EQ(distinct.size(), 15u);
}

}  // namespace
