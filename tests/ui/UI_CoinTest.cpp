/*
 * Follows a gold payment through the counter: the saved total and its label, the popup with the
 * amount, and the coins that fly to the counter. AddCoin starts all three, and its flag chooses
 * between a burst of five coins (false) and a single coin from a reusable pool (true). The
 * animation tests advance the scene by set times and compare positions with the coin target, so
 * their waits depend on the delays in the code under test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "progress/GameData.h"
#include "tests/ui/HudScene.h"

namespace {

constexpr int kMaxGold = std::numeric_limits<int>::max();
constexpr int kMinGold = std::numeric_limits<int>::min();

class UI_CoinTest : public ::testing::Test {
  protected:
    void SetUp() override { FreshLaunch(); }
    void TearDown() override { engine::PlayerPrefs::Bind(nullptr); }

    static HudScene::Options OneRunner() { return HudScene::Options{.runners = 1}; }
};

// The total may go negative, but it stops at the limits of int. A plain addition at those limits
// would overflow, which is undefined for a signed int.
TEST_F(UI_CoinTest, TotalIsSavedAndShownAndSaturatesInsteadOfWrapping) {
    struct Case {
        const char* name;
        int before;
        bool pay;  // AddCoin, else ReCoin
        int num;
        int after;
    };
    // PayPastTheTop starts 10 below the maximum and adds 50, so it must stop at the maximum.
    // SpendPastTheBottom starts 5 above the minimum and takes 10, so it must stop at the minimum.
    // SpendBelowZero is no limit case: 10 - 25 = -15 is kept.
    for (const Case c : {Case{"Pay", 0, true, 50, 50}, Case{"PayIntoDebt", -30, true, 50, 20},
                         Case{"PayPastTheTop", kMaxGold - 10, true, 50, kMaxGold},
                         Case{"PayAtTheTop", kMaxGold, true, 1, kMaxGold},
                         Case{"SpendBelowZero", 10, false, 25, -15},
                         Case{"SpendPastTheBottom", kMinGold + 5, false, 10, kMinGold}}) {
        SCOPED_TRACE(c.name);
        GameData::SetGold(c.before);
        HudScene s(OneRunner());
        s.Start();
        EXPECT_EQ(s.coin->coinText->text, std::to_string(c.before)) << "shown at scene start";
        if (c.pay) {
            s.coin->AddCoin(c.num, false);
        } else {
            s.coin->ReCoin(c.num);
        }
        EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::kGoldKey), c.after) << "saved at once";
        EXPECT_EQ(s.coin->coinText->text, std::to_string(c.after));
        EXPECT_EQ(s.Shown(s.popup->gameObject()), c.pay) << "only a payment pops up";
    }
}

// A show does not cancel the hide of an earlier one. Payments at 0 s and 1 s plan hides at 2 s and
// 3 s, so the waits reach 1.95 s, still shown, and 2.05 s, hidden. The show at 2.05 s is then cut
// short by the hide at 3 s.
TEST_F(UI_CoinTest, PopupHidesTwoSecondsAfterEachShowWithoutPostponing) {
    HudScene s(OneRunner());
    EXPECT_FALSE(s.popup->gameObject()->activeSelf()) << "hidden from its creation";
    s.Start();
    s.coin->AddCoin(50, false);
    EXPECT_TRUE(s.popup->gameObject()->activeSelf());
    EXPECT_EQ(s.popup->addText->text, "+50");
    s.Seconds(1.0f);
    s.coin->AddCoin(7, true);
    EXPECT_EQ(s.popup->addText->text, "+7");
    s.Seconds(0.95f);
    EXPECT_TRUE(s.popup->gameObject()->activeSelf());
    s.Seconds(0.1f);
    EXPECT_FALSE(s.popup->gameObject()->activeSelf()) << "2 s after the first payment";
    s.popup->Show(3);
    s.Seconds(1.0f);  // the second payment's hide fires now, 1 s into the third show
    EXPECT_FALSE(s.popup->gameObject()->activeSelf());
}

TEST_F(UI_CoinTest, BurstLaunchesFiveCoinsApartAndHidesEachWhereItLands) {
    HudScene s(OneRunner());
    s.Start();
    engine::Transform& fly = *s.flying->fly;
    std::vector<engine::Vector3> starts;
    // Local start positions are recorded before any coin moves, as a later burst must put the
    // coins back exactly there.
    for (const engine::Transform* coin : fly.children()) starts.push_back(coin->localPosition());
    const engine::Vector3 target = s.flying->coinTarget->position();
    const auto shown = [&](int i) { return fly.GetChild(i)->gameObject()->activeSelf(); };
    // Hidden alone is not enough, because a coin that has not left yet is hidden as well. The
    // position tells the two apart.
    const auto landed = [&](int i) {
        return !shown(i) && Near(fly.GetChild(i)->position(), target, 1e-3f);
    };

    s.coin->AddCoin(50, false);
    EXPECT_TRUE(shown(0)) << "the first coin leaves at once";
    EXPECT_FALSE(shown(1));
    // The coins leave 0.2 s apart, the fifth at 0.8 s. At 0.25 s the second is out and the third,
    // due at 0.4 s, is not.
    s.Seconds(0.25f);
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2));
    s.Seconds(0.3f);  // 0.55 s: the first coin landed 0.5 s after it left
    EXPECT_TRUE(landed(0));
    EXPECT_TRUE(shown(2));

    s.flying->Fly();  // a second burst puts every coin back at once
    for (int i = 0; i < UI_CoinFly::kBurstCoins; ++i)
        EXPECT_TRUE(Near(fly.GetChild(i)->localPosition(), starts[static_cast<size_t>(i)]))
            << "coin " << i;
    // The last coin leaves at 0.8 s and flies for 0.5 s, landing at 1.3 s, so 1.4 s covers the
    // whole second burst.
    s.Seconds(1.4f);  // both bursts are over: the last coin leaves 0.8 s after its call
    for (int i = 0; i < UI_CoinFly::kBurstCoins; ++i) EXPECT_TRUE(landed(i)) << "coin " << i;
}

TEST_F(UI_CoinTest, TrackPickUpsReuseFreeLoopingCoinsAndGrowThePoolWhenAllFly) {
    HudScene s(HudScene::Options{.runners = 1, .loopCoins = 2});
    s.Start();
    engine::Transform& pool = *s.flying->flyLoop;
    const auto inFlight = [&] {
        int count = 0;
        for (const engine::Transform* coin : pool.children())
            count += coin->gameObject()->activeSelf() ? 1 : 0;
        return count;
    };

    // No frame runs between the three pick-ups, so neither of the two pooled coins can come free
    // and the third pick-up has to make its own.
    for (int pickUp = 0; pickUp < 3; ++pickUp) s.coin->AddCoin(1, true);
    EXPECT_EQ(s.popup->addText->text, "+1");
    ASSERT_EQ(pool.childCount(), 3) << "one coin made for the pick-up that found none free";
    EXPECT_EQ(inFlight(), 3);
    const engine::GameObject& made = *pool.GetChild(2)->gameObject();
    EXPECT_EQ(made.name(), "FlyCoin");
    EXPECT_NE(made.GetComponent<UI_FlyLoop>(), nullptr);

    // Each frame covers a fifth of the way: the coins slow down, arrive and free themselves.
    const engine::Vector3 target = s.flying->coinTarget->position();
    const float start = glm::distance(pool.GetChild(0)->position(), target);
    s.Frames();
    // After one frame four fifths of the distance remain. Such steps shrink and never quite reach
    // the target, so a coin has to count as arrived once it is near enough.
    EXPECT_NEAR(glm::distance(pool.GetChild(0)->position(), target), 0.8f * start, 1e-2f);
    ASSERT_TRUE(s.race.RunUntil([&] { return inFlight() == 0; }, 3.0f));
    for (const engine::Transform* coin : pool.children())
        EXPECT_EQ(coin->localPosition(), engine::Vector3(0, 0, 0)) << "back at its start";

    s.coin->AddCoin(1, true);
    EXPECT_EQ(pool.childCount(), 3) << "a free coin is reused";
    EXPECT_TRUE(pool.GetChild(0)->gameObject()->activeSelf()) << "the first free one";
    EXPECT_EQ(inFlight(), 1);
}

TEST_F(UI_CoinTest, LoopingCoinStartingAtTheCounterHidesOnItsFirstFrame) {
    HudScene s(HudScene::Options{.runners = 1, .loopCoins = 1});
    s.Start();
    // Moves the whole pool to half a unit from the counter. That already counts as arrived, so the
    // coin must show on the pick-up and hide after a single frame.
    s.flying->flyLoop->SetPosition(s.flying->coinTarget->position() + engine::Vector3(0.5f, 0, 0));
    s.coin->AddCoin(1, true);
    engine::GameObject& coin = *s.flying->flyLoop->GetChild(0)->gameObject();
    EXPECT_TRUE(coin.activeSelf());
    s.Frames();
    EXPECT_FALSE(coin.activeSelf());
}

}  // namespace
