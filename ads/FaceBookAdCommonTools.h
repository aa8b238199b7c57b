#pragma once
// The ad-network adapter: a component placed once in the race scene, published in
// Inst from its creation step until it is destroyed. It makes the mediation's slots
// (prices below, placement identifiers from the asset "Ads/Placements"), loads their
// ads through the advertising SDK, keeps each slot's ready flag from the SDK's
// reports, reloads a rewarded video or an interstitial when its closed screen reports
// that it has been destroyed, shows the banner at the bottom, hands banner failures to
// the mediation's walk, and fires the reward notification at each rewarded close.
//
// Each load's callbacks hold the slot they were made for (and the adapter through a
// Ref), so a slot that has left the mediation's lists still gets its ad's reports;
// those reach only that slot and the adapter's shared close flags. The flags are
// shared per kind: a close sets it, any slot of the kind finishing its load clears
// it, and the closed slot reloads only if it is still set when its screen reports.
//
// Every call comes from the main thread: the engine's hooks, the mediation, and the
// SDK's reports, which arrive between frames because each ad is registered with this
// component's scene object.
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "ads/FaceBookBannerItem.h"
#include "ads/FaceBookInterstitialItem.h"
#include "ads/FaceBookRewardViewItem.h"
#include "engine/core/Component.h"
#include "engine/core/Published.h"
#include "sdk/AdKind.h"

class AdPlacements;

class FaceBookAdCommonTools : public engine::Component {
  public:
    static inline engine::Published<FaceBookAdCommonTools> Inst;

    // Slot prices, by field: RVitem1 … RVitem6, InterItem1 … InterItem6, bannerItem1 …
    // bannerItem3.
    static constexpr std::array<float, 6> kRewardedPrices{0, 5, 10, 20, 30, 40};
    static constexpr std::array<float, 6> kInterstitialPrices{0, 5, 10, 15, 20, 25};
    static constexpr std::array<float, 3> kBannerPrices{0, 2.5f, 5};

    // The slots of the latest build of each kind.
    std::shared_ptr<FaceBookRewardViewItem> RVitem1, RVitem2, RVitem3, RVitem4, RVitem5, RVitem6;

  private:
    bool didClose = false;

  public:
    std::shared_ptr<FaceBookInterstitialItem> InterItem1, InterItem2, InterItem3, InterItem4,
        InterItem5, InterItem6;

  private:
    bool InterdidClose = false;

  public:
    std::shared_ptr<FaceBookBannerItem> bannerItem1, bannerItem2, bannerItem3;

    ~FaceBookAdCommonTools() override;
    // Publishes Inst, reads the placements and activates the app SDK (initialising it
    // first when it is not).
    void Awake() override;
    // Starts the mediation: AllAdSDKCommonTools::AllAdInit().
    void Start() override;
    // The platform's report that the app goes to the background (true) or comes back
    // (false): coming back activates the app again, as at creation.
    void OnApplicationPause(bool paused) override;

    // Initialises the advertising SDK, then builds and loads one set of rewarded slots.
    void FaceBookInit();
    // Six fresh slots of the kind into the fields, each loading, appended in field
    // order to the mediation's list.
    void InitRewardView();
    void InitInterstitial();
    // Three fresh banner slots into the fields, appended to the banner list; none is
    // loaded here.
    void InitBanner();
    // A new ad for the slot, registered, its callbacks set, loading.
    void LoadRewardView(std::shared_ptr<FaceBookRewardViewItem> item);
    void LoadInterstitial(std::shared_ptr<FaceBookInterstitialItem> item);
    // A new banner view for the slot (the old one disposed), shown at the bottom
    // whenever it reports a load.
    void LoadBanner(std::shared_ptr<FaceBookBannerItem> item);

  private:
    template <class Slot, std::size_t N>
    using SlotFields = std::array<std::shared_ptr<Slot> FaceBookAdCommonTools::*, N>;
    static const SlotFields<FaceBookRewardViewItem, 6> kRewardedFields;
    static const SlotFields<FaceBookInterstitialItem, 6> kInterstitialFields;
    static const SlotFields<FaceBookBannerItem, 3> kBannerFields;

    template <class Slot>
    using LoadFn = void (FaceBookAdCommonTools::*)(std::shared_ptr<Slot>);

    // Fresh slots with their prices and placements into `fields`, then `load` for each
    // (when given), then each appended to `list`, in field order.
    template <class Slot, std::size_t N>
    void BuildSlots(const SlotFields<Slot, N>& fields, const std::array<float, N>& prices,
                    sdk::AdKind kind, LoadFn<Slot> load,
                    std::vector<std::shared_ptr<AdItem>>& list);
    void ActivateOrInitApp();

    std::shared_ptr<AdPlacements> placements_;
};
