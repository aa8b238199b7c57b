#pragma once
// The ad mediation: a static service that keeps the game's ad slots in three lists
// (banner, rewarded video, interstitial), each ordered by price with the highest
// first, and answers the game's requests for full-screen ads with the highest-priced
// ready slot. Banners load one slot at a time from the highest price down, falling
// back to the next price on each failure (the banner walk). Slots flagged isAdmob
// belong to a second network and are never loaded or shown.
//
// The slots are made by the ad adapter, FaceBookAdCommonTools::Inst; without an
// adapter in the scene the lists stay empty, every check is false and every show does
// nothing.
//
// Rewarded videos: call IsCanShowRewardView(); if true, ShowRewardedVideo(tag) and
// wait for OnHandleUserEarnedReward; if false, open your own message and call
// InitRewardView() so that fresh slots load. The notification fires on every close of
// a rewarded video, for every listener: during it, RewardRequester() is the tag given
// to ShowRewardedVideo for the video that closed, so a listener acts only when the
// tag is its own.
//
// Main thread only. The lists, indices and listeners belong to the current
// engine::Session, so each launch starts with none; ResetForNewSession() empties them
// within one (a test's fresh start).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdItem.h"
#include "ads/MulticastCallback.h"

class AllAdSDKCommonTools {
  public:
    AllAdSDKCommonTools() = delete;

    using SlotList = std::vector<std::shared_ptr<AdItem>>;

    static SlotList& allAdBannerItems();
    static SlotList& allAdRVItems();
    // Fired by the adapter when a rewarded slot finishes loading, with whether the
    // loaded ad is valid.
    static MulticastCallback<bool>& OnHandleRewardedAdLoaded();
    // The reward signal, fired by the adapter each time a rewarded video is closed.
    static MulticastCallback<>& OnHandleUserEarnedReward();
    static SlotList& allAdInterItems();

  public:
    // Initialises the advertising SDK, builds the three lists and starts the banner
    // walk. Called once, by the adapter's scene start.
    static void AllAdInit();
    // Destroys every slot of the three lists (rewarded, interstitial, banner); the
    // lists and indices stay as they are.
    static void AllAdDestroy();
    // Rebuild the list with fresh slots from the adapter (already loading) and sort it.
    static void InitRewardView();
    static void InitInterstitial();
    // Rebuilds the banner list, sorts it and loads the highest-priced slot.
    static void InitBanner();
    // Loads the banner slot at the walk's index; nothing past the end of the list or
    // for an isAdmob slot.
    static void LoadBanner();
    // The adapter's report that the current banner failed: on to the next lower
    // price, or, after the last one, one error line and no banner for the rest of the
    // run.
    static void LoadBannerFail();

    // True when some rewarded slot is ready; selects the highest-priced one.
    static bool IsCanShowRewardView();
    // Shows the best ready rewarded video, if any, tagged with `requester`: the tag
    // that RewardRequester() gives while the reward for this video is notified.
    static void ShowRewardedVideo(std::string_view requester = {});
    // True when some interstitial slot is ready; selects the highest-priced one.
    static bool IsCanShowInterstitial();
    static void ShowInterstitial();

    // For the adapter: fires OnHandleUserEarnedReward for the close of `slot`'s video,
    // with RewardRequester() set to the slot's tag, which is then cleared.
    static void NotifyUserEarnedReward(AdItem& slot);
    // During OnHandleUserEarnedReward, the tag of the video that closed; empty
    // otherwise.
    static const std::string& RewardRequester();

    // The indices, read-only: the slot chosen by the last successful check (-1
    // before any), and the banner walk's position.
    static int RewardedIndex();
    static int InterstitialIndex();
    static int BannerIndex();
    // Slots of a list that are ready now and not isAdmob.
    static int ReadyCount(const SlotList& list);

    static void ResetForNewSession();

  private:
    // One session's lists, at their first-use values.
    struct State {
        SlotList allAdBannerItems;
        int Banner_Index = 0;
        SlotList allAdRVItems;
        int Item_Index = -1;
        MulticastCallback<bool> OnHandleRewardedAdLoaded;
        MulticastCallback<> OnHandleUserEarnedReward;
        SlotList allAdInterItems;
        int Inter_Index = -1;
        std::string rewardRequester;
    };
    static State& state();
    static void SortByPrice(SlotList& list);
    // The first ready, non-isAdmob slot of a price-sorted list, or -1.
    static int FirstReady(const SlotList& list);
};
