/*
 * Builds the three slot lists through the adapter, orders them by price and picks from them when
 * the game asks for an ad. A rebuild clears the list, lets the adapter append, then sorts, and the
 * later choices depend on that: the first ready slot is the dearest one only in a sorted list. The
 * stored indices point into these lists, so they lose their meaning at the next rebuild. The data
 * sits in one State per engine::Session, reached through state().
 */
#include "ads/AllAdSDKCommonTools.h"

#include <algorithm>

#include "ads/FaceBookAdCommonTools.h"
#include "engine/core/Session.h"
#include "engine/services/Debug.h"
#include "engine/services/Format.h"

using engine::Debug;
using engine::Format;

void AllAdSDKCommonTools::AllAdInit() {
    // This comes before the lists are built because building rewarded and interstitial slots
    // already starts their loads, which need the advertising SDK initialised.
    if (FaceBookAdCommonTools::Inst) FaceBookAdCommonTools::Inst->FaceBookInit();
    InitRewardView();
    InitInterstitial();
    InitBanner();
}

void AllAdSDKCommonTools::AllAdDestroy() {
    for (const SlotList* list : {&allAdRVItems(), &allAdInterItems(), &allAdBannerItems()})
        for (const auto& slot : *list) slot->Destroy();
}

// Sorts downwards: the rewarded prices 0, 5, 10, 20, 30, 40 come out as 40 down to 0, so index 0
// is then RVitem6. std::sort is not stable, so slots of equal price may end up in either order.
void AllAdSDKCommonTools::SortByPrice(SlotList& list) {
    std::sort(list.begin(), list.end(),
              [](const std::shared_ptr<AdItem>& a, const std::shared_ptr<AdItem>& b) {
                  return b->Price < a->Price;
              });
}

void AllAdSDKCommonTools::InitRewardView() {
    // The adapter only appends, so without this the old slots would stay in the list beside the
    // new ones.
    allAdRVItems().clear();
    if (FaceBookAdCommonTools::Inst) FaceBookAdCommonTools::Inst->InitRewardView();
    SortByPrice(allAdRVItems());
}

void AllAdSDKCommonTools::InitInterstitial() {
    allAdInterItems().clear();
    if (FaceBookAdCommonTools::Inst) FaceBookAdCommonTools::Inst->InitInterstitial();
    SortByPrice(allAdInterItems());
}

void AllAdSDKCommonTools::InitBanner() {
    allAdBannerItems().clear();
    if (FaceBookAdCommonTools::Inst) FaceBookAdCommonTools::Inst->InitBanner();
    SortByPrice(allAdBannerItems());
    // The walk starts again at the dearest slot. The reset has to come before LoadBanner, which
    // reads the index.
    state().Banner_Index = 0;
    LoadBanner();
}

void AllAdSDKCommonTools::LoadBanner() {
    if (state().Banner_Index >= static_cast<int>(allAdBannerItems().size())) return;
    const auto& slot = allAdBannerItems()[state().Banner_Index];
    if (slot->isAdmob) return;
    // The list holds base pointers. A slot of another type gives null here and is not loaded.
    const auto banner = std::dynamic_pointer_cast<FaceBookBannerItem>(slot);
    if (banner && FaceBookAdCommonTools::Inst) FaceBookAdCommonTools::Inst->LoadBanner(banner);
}

void AllAdSDKCommonTools::LoadBannerFail() {
    // With banners at 5, 2.5 and 0, the first two failures move the index to 1 and 2 and load
    // those slots. The third makes it 3, the size of the list, and the walk ends with the error
    // below.
    ++state().Banner_Index;
    if (state().Banner_Index < static_cast<int>(allAdBannerItems().size())) {
        LoadBanner();
        return;
    }
    Debug::LogError(" Banner广告全部加载失败");
}

// Needs the list sorted by price: if only the slots at 30 and 10 are ready in 40, 30, 20, 10, 5,
// 0, the result is 1, the slot at 30.
int AllAdSDKCommonTools::FirstReady(const SlotList& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i]->isAdmob && list[i]->IsCanShow()) return static_cast<int>(i);
    return -1;
}

int AllAdSDKCommonTools::ReadyCount(const SlotList& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& slot) {
        return !slot->isAdmob && slot->IsCanShow();
    }));
}

bool AllAdSDKCommonTools::IsCanShowRewardView() {
    const int ready = FirstReady(allAdRVItems());
    if (ready < 0) return false;
    // Written only on success, so a failed check leaves the earlier choice in place.
    state().Item_Index = ready;
    return true;
}

void AllAdSDKCommonTools::ShowRewardedVideo(std::string_view requester) {
    // Checks again even if the caller just did, so that the index fits the list and the ready
    // flags as they are now.
    if (!IsCanShowRewardView()) return;
    AdItem& slot = *allAdRVItems()[state().Item_Index];
    Debug::Log(Format::Composite("当前播放的奖励视频是第{0}个,是否是admob{1},价格是{2}",
                                 state().Item_Index, slot.isAdmob, slot.Price));
    if (slot.isAdmob) return;
    // Must be set before Show, because the rewarded slot's Show clears the tag again when the ad
    // is not displayed.
    slot.requester = requester;
    slot.Show();
}

bool AllAdSDKCommonTools::IsCanShowInterstitial() {
    const int ready = FirstReady(allAdInterItems());
    if (ready >= 0) state().Inter_Index = ready;
    Debug::Log(Format::Composite("插屏广告是否可以播放:{0}", ready >= 0));
    return ready >= 0;
}

void AllAdSDKCommonTools::ShowInterstitial() {
    if (!IsCanShowInterstitial()) return;
    AdItem& slot = *allAdInterItems()[state().Inter_Index];
    Debug::Log(Format::Composite("当前播放的插屏是第{0}个,是否是admob{1},价格是{2}",
                                 state().Inter_Index, slot.isAdmob, slot.Price));
    if (!slot.isAdmob) slot.Show();
}

void AllAdSDKCommonTools::NotifyUserEarnedReward(AdItem& slot) {
    // The tag leaves the slot before the listeners run, so a new tag that a listener causes to be
    // set on this slot is not wiped afterwards.
    state().rewardRequester = std::exchange(slot.requester, {});
    if (OnHandleUserEarnedReward().HasListeners()) OnHandleUserEarnedReward().Invoke();
    state().rewardRequester.clear();
}

void AllAdSDKCommonTools::ResetForNewSession() {
    // Drops the slots without calling Destroy on them; the adapter's fields and the ads' callbacks
    // may still hold them.
    state() = State{};
}

AllAdSDKCommonTools::State& AllAdSDKCommonTools::state() {
    return engine::Session::Current().Get<State>();
}
AllAdSDKCommonTools::SlotList& AllAdSDKCommonTools::allAdBannerItems() {
    return state().allAdBannerItems;
}
AllAdSDKCommonTools::SlotList& AllAdSDKCommonTools::allAdRVItems() {
    return state().allAdRVItems;
}
AllAdSDKCommonTools::SlotList& AllAdSDKCommonTools::allAdInterItems() {
    return state().allAdInterItems;
}
MulticastCallback<bool>& AllAdSDKCommonTools::OnHandleRewardedAdLoaded() {
    return state().OnHandleRewardedAdLoaded;
}
MulticastCallback<>& AllAdSDKCommonTools::OnHandleUserEarnedReward() {
    return state().OnHandleUserEarnedReward;
}
const std::string& AllAdSDKCommonTools::RewardRequester() {
    return state().rewardRequester;
}
int AllAdSDKCommonTools::RewardedIndex() {
    return state().Item_Index;
}
int AllAdSDKCommonTools::InterstitialIndex() {
    return state().Inter_Index;
}
int AllAdSDKCommonTools::BannerIndex() {
    return state().Banner_Index;
}
