/*
 * Connects the mediation to the advertising SDK. Awake publishes the adapter and reads the
 * placements; Start then runs AllAdInit, which calls back into the Init methods here to create the
 * slots and append them to the mediation's lists. Each load gives a slot a new SDK ad, whose
 * callbacks carry the outcome back: a finished load marks a full-screen slot ready, a closed
 * rewarded video fires the reward, and a destroyed screen after a close starts the next load.
 * Banners are not loaded when built but one at a time through LoadBanner, with each failure handed
 * back to the mediation.
 */
#include "ads/FaceBookAdCommonTools.h"

#include <string>

#include "ads/AdPlacements.h"
#include "ads/AllAdSDKCommonTools.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"
#include "engine/services/Debug.h"
#include "engine/services/Format.h"
#include "sdk/AdNetwork.h"
#include "sdk/AppSdk.h"

ENGINE_REGISTER_COMPONENT(FaceBookAdCommonTools);

using engine::Debug;
using engine::Format;

// Pointers to members let BuildSlots fill the named fields in a loop. Their order must match the
// price arrays and the placement lists, because all three are read with the same index.
const FaceBookAdCommonTools::SlotFields<FaceBookRewardViewItem, 6>
    FaceBookAdCommonTools::kRewardedFields{
        &FaceBookAdCommonTools::RVitem1, &FaceBookAdCommonTools::RVitem2,
        &FaceBookAdCommonTools::RVitem3, &FaceBookAdCommonTools::RVitem4,
        &FaceBookAdCommonTools::RVitem5, &FaceBookAdCommonTools::RVitem6};
const FaceBookAdCommonTools::SlotFields<FaceBookInterstitialItem, 6>
    FaceBookAdCommonTools::kInterstitialFields{
        &FaceBookAdCommonTools::InterItem1, &FaceBookAdCommonTools::InterItem2,
        &FaceBookAdCommonTools::InterItem3, &FaceBookAdCommonTools::InterItem4,
        &FaceBookAdCommonTools::InterItem5, &FaceBookAdCommonTools::InterItem6};
const FaceBookAdCommonTools::SlotFields<FaceBookBannerItem, 3> FaceBookAdCommonTools::kBannerFields{
    &FaceBookAdCommonTools::bannerItem1, &FaceBookAdCommonTools::bannerItem2,
    &FaceBookAdCommonTools::bannerItem3};

FaceBookAdCommonTools::~FaceBookAdCommonTools() {
    Inst.Unpublish(this);
}

void FaceBookAdCommonTools::Awake() {
    Inst.Publish(this);
    placements_ = engine::Resources::Load<AdPlacements>(AdPlacements::kPath);
    // A missing asset is only logged; BuildSlots then works with an empty set of placements.
    if (!placements_)
        Debug::LogError(std::string("FaceBook 广告位配置读取失败: ") + AdPlacements::kPath);
    ActivateOrInitApp();
}

void FaceBookAdCommonTools::Start() {
    // AllAdInit reaches this adapter through Inst, and the slots take their identifiers from
    // placements_. Both are set in Awake, so Awake must have run by now.
    AllAdSDKCommonTools::AllAdInit();
}

void FaceBookAdCommonTools::OnApplicationPause(bool paused) {
    if (!paused) ActivateOrInitApp();
}

// Activation is handed to Initialize as its callback instead of being called straight after it.
// The lambda captures nothing, so it does not depend on this component still existing.
void FaceBookAdCommonTools::ActivateOrInitApp() {
    if (sdk::AppSdk::IsInitialized())
        sdk::AppSdk::ActivateApp();
    else
        sdk::AppSdk::Initialize([] { sdk::AppSdk::ActivateApp(); });
}

void FaceBookAdCommonTools::FaceBookInit() {
    // Comes first because InitRewardView creates SDK ads and loads them at once.
    sdk::AdNetwork::Initialize();
    InitRewardView();
}

template <class Slot, std::size_t N>
void FaceBookAdCommonTools::BuildSlots(const SlotFields<Slot, N>& fields,
                                       const std::array<float, N>& prices, sdk::AdKind kind,
                                       LoadFn<Slot> load,
                                       std::vector<std::shared_ptr<AdItem>>& list) {
    // Used when the asset did not load. Its lists are empty, so IdFor gives its fallback for every
    // index.
    static const AdPlacements kNoPlacements;
    const AdPlacements& ids = placements_ ? *placements_ : kNoPlacements;
    for (std::size_t i = 0; i < N; ++i) {
        auto slot = std::make_shared<Slot>();
        // The index ties field, price and identifier together: for rewarded slots, i = 3 is
        // RVitem4 with price 20 and the fourth identifier of the rewarded list.
        slot->Price = prices[i];
        slot->adUnitId = ids.IdFor(kind, i);
        this->*fields[i] = std::move(slot);
    }
    // Loading waits until the slots have their identifiers, because a load creates its ad from
    // adUnitId. It is null for banners, whose loads the mediation's walk starts.
    if (load)
        for (const auto field : fields) (this->*load)(this->*field);
    // Appends in field order without clearing or sorting; the mediation does both around this
    // call.
    for (const auto field : fields) list.push_back(this->*field);
}

void FaceBookAdCommonTools::InitRewardView() {
    BuildSlots(kRewardedFields, kRewardedPrices, sdk::AdKind::Rewarded,
               &FaceBookAdCommonTools::LoadRewardView, AllAdSDKCommonTools::allAdRVItems());
}

void FaceBookAdCommonTools::InitInterstitial() {
    BuildSlots(kInterstitialFields, kInterstitialPrices, sdk::AdKind::Interstitial,
               &FaceBookAdCommonTools::LoadInterstitial, AllAdSDKCommonTools::allAdInterItems());
}

void FaceBookAdCommonTools::InitBanner() {
    // The slot type is named because nullptr gives the compiler nothing to deduce it from.
    BuildSlots<FaceBookBannerItem>(kBannerFields, kBannerPrices, sdk::AdKind::Banner, nullptr,
                                   AllAdSDKCommonTools::allAdBannerItems());
}

void FaceBookAdCommonTools::LoadRewardView(std::shared_ptr<FaceBookRewardViewItem> item) {
    // Only the ad is replaced. The slot object keeps its price and identifier, so a reload leaves
    // its place in the sorted list unchanged.
    item->rewardedVideoAd = std::make_unique<sdk::RewardedAd>(item->adUnitId);
    sdk::RewardedAd& ad = *item->rewardedVideoAd;
    ad.Register(gameObject());
    // The callbacks may outlive this component, so they hold a Ref and test it before touching the
    // adapter.
    const engine::Ref<FaceBookAdCommonTools> self(this);
    ad.SetOnLoaded([self, item] {
        item->isLoaded = true;
        if (self) self->didClose = false;
        const bool valid = item->rewardedVideoAd && item->rewardedVideoAd->IsValid();
        if (AllAdSDKCommonTools::OnHandleRewardedAdLoaded().HasListeners())
            AllAdSDKCommonTools::OnHandleRewardedAdLoaded().Invoke(valid);
        Debug::Log(Format::Composite("FB RV{0}广告加载是否成功:{1}", item->Price, valid));
    });
    // A failure is only logged. The slot is not marked ready, so the mediation's FirstReady passes
    // over it.
    ad.SetOnFailed([item](const std::string& error) {
        Debug::LogError(Format::Composite("FaceBook RV {0}广告加载失败 : {1}", item->Price, error));
    });
    // The network's impression, click and reward verdicts are listened to and ignored:
    // the close is the reward signal.
    ad.SetOnImpressionLogged([] {});
    ad.SetOnClicked([] {});
    ad.SetOnRewardConfirmed([] {});
    ad.SetOnRewardRefused([] {});
    ad.SetOnClosed([self, item] {
        // Tells the destroyed-screen report below that a close came first; without it that report
        // reloads nothing.
        if (self) self->didClose = true;
        // The callback owns the slot, so the requester's tag is still there even if a rebuild has
        // taken the slot out of the list.
        AllAdSDKCommonTools::NotifyUserEarnedReward(*item);
        if (item->rewardedVideoAd) item->rewardedVideoAd->Dispose();
    });
    // The slot stores this function itself, so capturing the slot by shared_ptr would make it keep
    // itself alive. The weak pointer avoids that, and a slot that is already gone is left alone.
    item->reload = [self, weak = std::weak_ptr<FaceBookRewardViewItem>(item)] {
        const auto slot = weak.lock();
        if (!self || !slot) return;
        Debug::LogError(Format::Composite("FaceBook RV {0}广告未能播放,重新加载", slot->Price));
        self->LoadRewardView(slot);
    };
    ad.SetOnActivityDestroyed([self, item] {
        if (!self || !self->didClose) return;
        Debug::LogError("FaceBook奖励广告再次加载");
        self->LoadRewardView(item);
    });
    // Comes last so that every callback is in place before the first report can arrive.
    ad.Load();
}

// Follows the same cycle as LoadRewardView, but sets no reload function and notifies nobody of the
// close.
void FaceBookAdCommonTools::LoadInterstitial(std::shared_ptr<FaceBookInterstitialItem> item) {
    item->interstitialAd = std::make_unique<sdk::InterstitialAd>(item->adUnitId);
    sdk::InterstitialAd& ad = *item->interstitialAd;
    ad.Register(gameObject());
    const engine::Ref<FaceBookAdCommonTools> self(this);
    ad.SetOnLoaded([self, item] {
        Debug::Log(Format::Composite("FaceBook Inter 成功 {0}", item->Price));
        item->InterisLoaded = true;
        if (self) self->InterdidClose = false;
    });
    ad.SetOnFailed([item](const std::string& error) {
        Debug::Log(Format::Composite("FaceBook Inter失败:{0}+error: ", item->Price) + error);
    });
    ad.SetOnImpressionLogged([] {});
    ad.SetOnClicked([] {});
    ad.SetOnClosed([self, item] {
        if (self) self->InterdidClose = true;
        if (item->interstitialAd) item->interstitialAd->Dispose();
    });
    // The next load needs both events, the close and then the destroyed screen; a screen destroyed
    // with the flag unset starts nothing.
    ad.SetOnActivityDestroyed([self, item] {
        if (self && self->InterdidClose) self->LoadInterstitial(item);
    });
    ad.Load();
}

void FaceBookAdCommonTools::LoadBanner(std::shared_ptr<FaceBookBannerItem> item) {
    if (item->adView) item->adView->Dispose();
    Debug::Log("FaceBook Banner 加载中");
    item->adView = std::make_unique<sdk::BannerView>(item->adUnitId, sdk::BannerSize::Height50);
    sdk::BannerView& view = *item->adView;
    view.Register(gameObject());
    view.SetOnLoaded([item] {
        if (item->adView) item->adView->Show(sdk::BannerPosition::Bottom);
        Debug::LogError(Format::Composite("FaceBook Banner广告加载成功,价格为{0}", item->Price));
    });
    view.SetOnFailed([item](const std::string& error) {
        Debug::LogError(Format::Composite("FB Banner {0} Ad失败 : {1}", item->Price, error));
        // The failed view is disposed before the mediation hears of it, because LoadBannerFail may
        // start the next slot's load within this call. When the banner at 5 fails, the one at 2.5
        // begins loading here.
        if (item->adView) item->adView->Dispose();
        AllAdSDKCommonTools::LoadBannerFail();
    });
    view.Load();
}
