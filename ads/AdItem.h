#pragma once
// One ad slot as the mediation sees it. The adapter's slot classes derive from it and
// give the operations their meaning; the base ones do nothing. Slots are shared by
// std::shared_ptr between the mediation's lists, the adapter's fields and the
// callbacks of the slot's ads.
#include <string>

class AdItem {
  public:
    AdItem() = default;
    virtual ~AdItem() = default;
    AdItem(const AdItem&) = delete;
    AdItem& operator=(const AdItem&) = delete;

    // The slot belongs to the second network, which the game does not load or show.
    bool isAdmob = false;
    // The sort key: the mediation prefers higher prices.
    float Price = 0;
    // The slot's placement identifier at the ad network.
    std::string adUnitId;
    // Who asked for the slot's current show (AllAdSDKCommonTools::ShowRewardedVideo);
    // empty when nobody said.
    std::string requester;

    virtual void Show() {}
    virtual bool IsCanShow() { return false; }
    virtual void Destroy() {}
};
