// The mediation over slots of its own (no adapter): which slot the checks choose,
// what the shows do and log, and the reward notification.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AllAdSDKCommonTools.h"
#include "tests/ads/AdsTestSupport.h"

namespace {

using Tools = AllAdSDKCommonTools;

// The default for admob lets a table row leave it out: {40, true} is a ready slot outside the
// second network.
struct SlotSetup {
    float price;
    bool ready;
    bool admob = false;
};

// A slot that is ready until shown, and writes down what is done to it.
class FakeSlot : public AdItem {
  public:
    FakeSlot(const SlotSetup& setup, std::vector<std::string>* calls)
        : ready(setup.ready), calls_(calls) {
        // Price and isAdmob are inherited, so they are assigned here and not in the initialiser
        // list. The id is left to Fill.
        Price = setup.price;
        isAdmob = setup.admob;
    }
    void Show() override {
        ++shows;
        // Nothing makes the slot ready again, so a test can tell from the next check whether a
        // show used it up.
        ready = false;
    }
    bool IsCanShow() override { return ready; }
    void Destroy() override {
        // Logs the id, which lets a test compare the order of the calls as well as their number. A
        // slot made without a log skips this.
        if (calls_) calls_->push_back(adUnitId);
    }

    bool ready;
    int shows = 0;

  private:
    std::vector<std::string>* calls_;
};

// The rewarded and the interstitial side of the mediation, for tables over both.
struct Side {
    std::string name;
    Tools::SlotList* list;
    std::function<bool()> check;
    std::function<void()> show;
    std::function<int()> index;
    std::string showLine;  // the show's log format, {0} index and {1} price filled in
};

// The lists belong to the current session, so each call takes them afresh: a copy kept
// from an earlier test would point into that test's session, long gone.
std::vector<Side> Sides() {
    // ShowRewardedVideo can also take a requester, so a lambda makes the call without one; the
    // other functions fit as they are.
    return {
        {"rewarded", &Tools::allAdRVItems(), &Tools::IsCanShowRewardView,
         [] { Tools::ShowRewardedVideo(); }, &Tools::RewardedIndex,
         "当前播放的奖励视频是第{0}个,是否是admobFalse,价格是{1}"},
        {"interstitial", &Tools::allAdInterItems(), &Tools::IsCanShowInterstitial,
         &Tools::ShowInterstitial, &Tools::InterstitialIndex,
         "当前播放的插屏是第{0}个,是否是admobFalse,价格是{1}"},
    };
}

// Fills in the index and then the price. Both placeholders must be in the format, since replace
// throws when find has found nothing. The price is passed as text because the log writes 40 and
// not 40.000000.
std::string ShowLine(const Side& side, int index, const std::string& price) {
    std::string line = side.showLine;
    line.replace(line.find("{0}"), 3, std::to_string(index));
    line.replace(line.find("{1}"), 3, price);
    return line;
}

class MediationTest : public ads_test::AdsTest {
  protected:
    // Replaces the list's contents with fakes in the order given and returns the same objects
    // under their own type, so a test can change ready or read shows after the mediation has used
    // them.
    std::vector<std::shared_ptr<FakeSlot>> Fill(Tools::SlotList& list,
                                                const std::vector<SlotSetup>& setups) {
        std::vector<std::shared_ptr<FakeSlot>> slots;
        list.clear();
        for (const SlotSetup& setup : setups) {
            slots.push_back(std::make_shared<FakeSlot>(setup, &destroyed));
            // Each id is the previous one plus "a", so three slots are called "a", "aa" and "aaa".
            // Ids are unique within one list but start again at "a" in the next.
            slots.back()->adUnitId = list.empty() ? "a" : list.back()->adUnitId + "a";
            list.push_back(slots.back());
        }
        return slots;
    }
    std::vector<std::string> destroyed;
};

TEST_F(MediationTest, ChecksChooseTheHighestPricedReadySlotOfTheOtherNetworkNever) {
    struct Case {
        std::string name;
        std::vector<SlotSetup> slots;  // already in price order
        int chosen;                    // -1: the check is false
    };
    // The index counts places in the whole list, skipped slots included: in the third row the slot
    // at 40 is ready but belongs to the second network, so the slot at 30 is chosen as index 1.
    const std::vector<Case> cases = {
        {"both ready", {{40, true}, {30, true}}, 0},
        {"best one failed", {{40, false}, {30, true}, {20, true}}, 1},
        {"ready but second network", {{40, true, true}, {30, true}}, 1},
        {"only the second network ready", {{40, true, true}, {30, false}}, -1},
        {"none ready", {{40, false}, {30, false}}, -1},
        {"empty", {}, -1},
    };
    for (const Side& side : Sides()) {
        for (const Case& c : cases) {
            // Needed for each row: a failed check keeps the earlier index, so without a reset the
            // rows expecting -1 would see the choice of the row before.
            Fresh(sdk::NetworkSettings{});
            Fill(*side.list, c.slots);
            EXPECT_EQ(side.check(), c.chosen >= 0) << side.name << ": " << c.name;
            EXPECT_EQ(side.index(), c.chosen) << side.name << ": " << c.name;
        }
    }
}

TEST_F(MediationTest, AShownSlotIsSkippedByTheNextCheck) {
    for (const Side& side : Sides()) {
        Fresh(sdk::NetworkSettings{});
        const auto slots = Fill(*side.list, {{40, true}, {30, true}});
        side.show();
        EXPECT_EQ(slots[0]->shows, 1) << side.name;
        EXPECT_TRUE(side.check()) << side.name;
        EXPECT_EQ(side.index(), 1) << side.name;
        side.show();
        EXPECT_EQ(slots[1]->shows, 1) << side.name;
        // Both slots are used up by now. This third show must add no line, which the counts of
        // exactly one below confirm.
        side.show();
        EXPECT_FALSE(side.check());
        const auto lines = Infos();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), ShowLine(side, 0, "40")), 1) << side.name;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), ShowLine(side, 1, "30")), 1) << side.name;
    }
}

TEST_F(MediationTest, AFailedCheckKeepsTheIndexOfTheLastChoice) {
    for (const Side& side : Sides()) {
        Fresh(sdk::NetworkSettings{});
        const auto slots = Fill(*side.list, {{40, false}, {30, true}});
        ASSERT_TRUE(side.check());
        // The slot at index 1 was the only ready one. The check now fails but the index stays 1,
        // so a caller has to go by the check's result and not by the index.
        slots[1]->ready = false;
        EXPECT_FALSE(side.check()) << side.name;
        EXPECT_EQ(side.index(), 1) << side.name;
    }
}

TEST_F(MediationTest, ShowsWithNothingReadyDoNothingButTheInterstitialChecksLine) {
    for (const Side& side : Sides()) {
        Fresh(sdk::NetworkSettings{});
        // Drops whatever the set-up logged, because the whole log is compared below.
        log->Clear();
        // Neither slot qualifies, for different reasons: the first is not ready, the second is
        // ready but belongs to the second network.
        const auto slots = Fill(*side.list, {{25, false}, {20, true, true}});
        side.show();
        EXPECT_EQ(slots[0]->shows + slots[1]->shows, 0) << side.name;
        // The two sides are told apart by the address of their list. Only the interstitial show
        // logs the result of its check, here False.
        const std::vector<std::string> expected =
            side.list == &Tools::allAdInterItems()
                ? std::vector<std::string>{"插屏广告是否可以播放:False"}
                : std::vector<std::string>{};
        EXPECT_EQ(Infos(), expected) << side.name;
        EXPECT_TRUE(Errors().empty()) << side.name;
    }
}

TEST_F(MediationTest, TheRewardNotificationNamesWhoAskedForTheVideo) {
    engine::GameObject* hud = world->CreateGameObject("HUD");
    engine::GameObject* box = world->CreateGameObject("Box");
    engine::GameObject* gone = world->CreateGameObject("Gone");
    std::vector<std::string> heard;
    // The owner Gone is registered between the other two, so its removal must not disturb the
    // listener after it or the order of the calls.
    for (engine::GameObject* owner : {hud, gone, box})
        Tools::OnHandleUserEarnedReward().AddListener(*owner, [&heard, owner] {
            heard.push_back(owner->name() + ":" + Tools::RewardRequester());
        });
    const auto slots = Fill(Tools::allAdRVItems(), {{40, true}});
    // The tag is kept on the slot that was shown, from where the notification reads it later.
    Tools::ShowRewardedVideo("BoxUI");
    EXPECT_EQ(slots[0]->requester, "BoxUI");
    EXPECT_TRUE(heard.empty()) << "the reward waits for the close";

    world->Destroy(gone);
    Tools::NotifyUserEarnedReward(*slots[0]);  // what the adapter does at the close
    EXPECT_EQ(heard, (std::vector<std::string>{"HUD:BoxUI", "Box:BoxUI"}));
    // The requester can be read only while the listeners run; each of them saw "BoxUI" above.
    EXPECT_EQ(Tools::RewardRequester(), "");
    EXPECT_EQ(slots[0]->requester, "") << "a tag rewards one close only";

    Tools::OnHandleUserEarnedReward().RemoveListener(*hud);
    // The slot's tag was used up by the first notification, so this one reaches Box with an empty
    // requester.
    Tools::NotifyUserEarnedReward(*slots[0]);
    EXPECT_EQ(heard.back(), "Box:");
    Tools::OnHandleUserEarnedReward().RemoveListener(*box);
    // Gone was never removed by hand, so the listener of a destroyed owner must not count here.
    EXPECT_FALSE(Tools::OnHandleUserEarnedReward().HasListeners());
}

TEST_F(MediationTest, AListenerDestroyedByAnEarlierOneIsNotCalled) {
    engine::GameObject* first = world->CreateGameObject("First");
    engine::GameObject* second = world->CreateGameObject("Second");
    int secondCalls = 0;
    // The second owner is alive when the notification starts and destroyed before its turn, so
    // each owner has to be checked just before its call and not once at the start.
    Tools::OnHandleUserEarnedReward().AddListener(*first, [&] { world->Destroy(second); });
    Tools::OnHandleUserEarnedReward().AddListener(*second, [&] { ++secondCalls; });
    // A slot that is in no list and not ready is enough, since the notification takes the slot it
    // is given.
    FakeSlot slot({40, false}, nullptr);
    Tools::NotifyUserEarnedReward(slot);
    EXPECT_EQ(secondCalls, 0);
}

TEST_F(MediationTest, DestroyReachesEverySlotKindByKindAndKeepsTheLists) {
    Fill(Tools::allAdRVItems(), {{40, true}, {30, true}});
    Fill(Tools::allAdInterItems(), {{25, true}});
    // Banners that are not ready must be destroyed too.
    Fill(Tools::allAdBannerItems(), {{5, false}, {2.5f, false}});
    // Fill starts each list at "a", so the ids are changed to show the kind: "i" for the single
    // interstitial, "ba" and "baa" for the banners.
    for (auto& slot : Tools::allAdInterItems()) slot->adUnitId = "i";
    for (auto& slot : Tools::allAdBannerItems()) slot->adUnitId = "b" + slot->adUnitId;
    Tools::AllAdDestroy();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"a", "aa", "i", "ba", "baa"}));
    // 2 rewarded, 1 interstitial and 2 banner slots are still listed after being destroyed.
    EXPECT_EQ(Tools::allAdRVItems().size() + Tools::allAdInterItems().size() +
                  Tools::allAdBannerItems().size(),
              5u);
}

TEST_F(MediationTest, WithoutAnAdapterTheListsStayEmpty) {
    // A slot put in beforehand makes the test show that AllAdInit empties the list, not just that
    // it adds nothing.
    Fill(Tools::allAdRVItems(), {{40, true}});
    Tools::AllAdInit();
    EXPECT_TRUE(Tools::allAdRVItems().empty());
    EXPECT_TRUE(Tools::allAdInterItems().empty());
    EXPECT_TRUE(Tools::allAdBannerItems().empty());
    EXPECT_FALSE(Tools::IsCanShowRewardView());
    Tools::LoadBannerFail();
    // The comparison covers the whole error log, so AllAdInit and the failed check must not have
    // logged errors of their own. The leading space belongs to the message.
    EXPECT_EQ(Errors(), std::vector<std::string>{" Banner广告全部加载失败"});
}

}  // namespace
