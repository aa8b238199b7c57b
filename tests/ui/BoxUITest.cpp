// The treasure box on the race screen: the deal, opening cards with keys, key videos
// and the way out. Cards and buttons are operated by real taps.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AllAdSDKCommonTools.h"
#include "progress/GameData.h"
#include "tests/ads/AdsTestSupport.h"
#include "tests/ui/BoxScene.h"

namespace {

// Gives each test fresh progress with a known amount of gold, and holds the checks for the two
// faces of a card and for the locks.
class BoxUITest : public ads_test::AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        FreshLaunch();
        // Set after FreshLaunch so that nothing done there can change the starting amount. Tests
        // count on exactly 100.
        GameData::SetGold(100);
    }
    void TearDown() override {
        AdsTest::TearDown();
        // Cleared last, after the base teardown, so that the binding does not carry over into a
        // test of another fixture.
        engine::PlayerPrefs::Bind(nullptr);
    }

    // Face down: back shown, front hidden, not opened.
    static void ExpectFaceDown(const UI_Box& card) {
        EXPECT_TRUE(card.BeiMianGO->activeSelf());
        EXPECT_FALSE(card.ZhengMianGo->activeSelf());
        EXPECT_FALSE(card.isLock);
    }
    static void ExpectOpened(const UI_Box& card) {
        EXPECT_FALSE(card.BeiMianGO->activeSelf());
        EXPECT_TRUE(card.ZhengMianGo->activeSelf());
        EXPECT_TRUE(card.isLock);
    }
    // Cards below `keys` can take a key (no lock shown), the rest show their lock.
    static void ExpectKeysReach(BoxScene& s, int keys) {
        // The count is of all keys received, spent ones included, because the lock depends on the
        // card's position. With six keys and two cards opened, four are left, yet the first lock
        // must be on card 6.
        for (int i = 0; i < BoxScene::kCards; ++i)
            EXPECT_EQ(s.Card(i).Lock->activeSelf(), i >= keys) << "lock of card " << i;
    }
};

TEST_F(BoxUITest, EveryDealHidesMultiplesOfFiveFromFiveToFiftyAndAllTenOccur) {
    BoxScene s;
    s.Start();
    s.OpenBox();
    std::set<int> seen;
    // A hundred deals of nine cards give 900 draws. Were the ten amounts equally likely, the
    // chance of missing one would be below 1 in 10^39, so the set comparison does not need a fixed
    // seed.
    for (int deal = 0; deal < 100; ++deal) {
        s.box->Refersh();
        for (int i = 0; i < BoxScene::kCards; ++i) {
            const UI_Box& card = s.Card(i);
            // The range checks are fatal, so one bad amount ends the test instead of repeating the
            // message for hundreds of cards.
            ASSERT_EQ(card.GoldNum % UI_Box::kGoldStep, 0) << card.GoldNum;
            ASSERT_GE(card.GoldNum, 5);
            ASSERT_LE(card.GoldNum, 50);
            EXPECT_EQ(card.GoldNumText->text, std::to_string(card.GoldNum));
            seen.insert(card.GoldNum);
        }
    }
    EXPECT_EQ(seen, (std::set<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50}));
}

struct ShowingCase {
    const char* name;
    // What happened in the box before it is dealt again (nothing: its first showing).
    std::function<void(BoxScene&, TestVideo&)> before;
};

TEST_F(BoxUITest, EveryShowingStartsFaceDownWithThreeKeysForTheFirstThreeCards) {
    const ShowingCase cases[] = {
        {"FirstShowing", [](BoxScene&, TestVideo&) {}},
        {"AfterCardsAndAVideo",
         [](BoxScene& s, TestVideo& video) {
             // Leaves as much as possible to reset: card 0 takes one key, the video raises the
             // total from three to six, and card 3, out of reach until then, opens with the
             // second. The next deal must bring 6 and 2 back to 3 and 0.
             s.Click(*s.Card(0).gameObject());
             s.Click(s.box->BoxGetKeyBtn);
             video.Close();
             s.Click(*s.Card(3).gameObject());
             s.Click(s.box->BoxCloseBtn);
         }},
    };
    for (const ShowingCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoxScene s;
        s.Start();
        EXPECT_FALSE(s.Shown(s.rank->BoxGO)) << "hidden until a fifth level is won";
        TestVideo& video = s.ReadyVideo();
        s.OpenBox();
        c.before(s, video);
        s.OpenBox();
        EXPECT_TRUE(s.Shown(s.rank->BoxGO));
        EXPECT_EQ(s.race.game->BoxKeys, 3);
        EXPECT_EQ(s.race.game->UseBoxKeys, 0);
        EXPECT_EQ(s.box->KeysNum->text, "3");
        for (int i = 0; i < BoxScene::kCards; ++i) {
            SCOPED_TRACE("card " + std::to_string(i));
            ExpectFaceDown(s.Card(i));
        }
        ExpectKeysReach(s, 3);
    }
}

TEST_F(BoxUITest, ThreeKeysOpenTheFirstThreeCardsAndPayTheirGoldThroughTheCounter) {
    BoxScene s;
    s.Start();
    s.OpenBox();
    int paid = 0;
    for (int i = 0; i < BoxScene::kCards; ++i) {
        SCOPED_TRACE("card " + std::to_string(i));
        const bool keyed = i < 3;
        // Read before the tap, so the payment is compared with the amount that was dealt.
        const int gold = s.Card(i).GoldNum;
        s.Click(*s.Card(i).gameObject());
        if (keyed) {
            paid += gold;
            ExpectOpened(s.Card(i));
            EXPECT_EQ(s.popup->addText->text, "+" + std::to_string(gold));
        } else {
            ExpectFaceDown(s.Card(i));
            EXPECT_TRUE(s.Card(i).Lock->activeSelf());
        }
        EXPECT_EQ(GameData::Gold(), 100 + paid) << "saved at once";
        EXPECT_EQ(s.coin->coinText->text, std::to_string(100 + paid));
        // Cards 0, 1 and 2 leave 2, 1 and 0 keys. The later taps must leave the count at 0 and not
        // push it below.
        EXPECT_EQ(s.KeysLeft(), keyed ? 2 - i : 0);
        EXPECT_EQ(s.box->KeysNum->text, std::to_string(s.KeysLeft()));
    }
    // A second tap on an opened card pays nothing and uses no key.
    s.Click(*s.Card(1).gameObject());
    // No keys are left at this point. The key video test repeats such a tap with keys in hand.
    EXPECT_EQ(GameData::Gold(), 100 + paid);
    EXPECT_EQ(s.race.game->UseBoxKeys, 3);
    EXPECT_TRUE(s.Shown(s.rank->BoxGO)) << "opening cards does not close the box";
}

TEST_F(BoxUITest, KeyVideoAddsThreeKeysUpToNineWithoutDealingOrPayingTheRace) {
    BoxScene s;
    s.Start();
    s.OpenBox();
    s.Click(*s.Card(0).gameObject());
    s.Click(*s.Card(1).gameObject());
    const int goldAfterCards = GameData::Gold();
    // Kept so that a new deal, which would draw other amounts, shows up after each video.
    std::vector<int> amounts;
    for (const UI_Box* card : s.cards) amounts.push_back(card->GoldNum);

    for (const int keys : {6, 9}) {
        SCOPED_TRACE(std::to_string(keys) + " keys");
        // A TestVideo is ready only until its first showing, so each round needs a new one.
        TestVideo& video = s.ReadyVideo();
        s.Click(s.box->BoxGetKeyBtn);
        ASSERT_EQ(video.shows, 1);
        EXPECT_EQ(s.race.game->BoxKeys, keys - 3) << "no keys before the video closes";
        video.Close();
        EXPECT_EQ(s.race.game->BoxKeys, keys);
        // Two keys were spent on cards 0 and 1, so totals of six and nine leave 4 and 7.
        EXPECT_EQ(s.KeysLeft(), keys - 2);
        EXPECT_EQ(s.box->KeysNum->text, std::to_string(keys - 2));
        ExpectKeysReach(s, keys);
        // Not dealt afresh: the opened cards stay open and every amount stays.
        ExpectOpened(s.Card(0));
        ExpectOpened(s.Card(1));
        for (int i = 0; i < BoxScene::kCards; ++i)
            EXPECT_EQ(s.Card(i).GoldNum, amounts[static_cast<size_t>(i)]) << "card " << i;
        // OpenBox set the race gold to 50, so a reward that also reached the HUD would show here
        // as extra gold.
        EXPECT_EQ(GameData::Gold(), goldAfterCards) << "the race gold is not paid again";
        EXPECT_TRUE(s.Shown(s.rank->BoxGO));
        EXPECT_FALSE(s.Shown(s.rank->ReadyGame));
    }

    // This video is ready, so a count of zero shows that the limit stopped the request and not an
    // empty slot.
    TestVideo& unused = s.ReadyVideo();
    s.Click(s.box->BoxGetKeyBtn);
    EXPECT_EQ(unused.shows, 0) << "no video past nine keys";
    EXPECT_FALSE(s.Shown(s.rank->MessageInfo));
    EXPECT_EQ(s.race.game->BoxKeys, 9);

    // Every card is now in reach; an opened one still refuses a second key.
    s.Click(*s.Card(0).gameObject());
    // Seven keys remain for exactly seven cards, 2 to 8. Had the tap on card 0 taken one, the last
    // card would stay closed and both checks below would fail.
    for (int i = 2; i < BoxScene::kCards; ++i) s.Click(*s.Card(i).gameObject());
    const int rest = std::accumulate(amounts.begin() + 2, amounts.end(), 0);
    EXPECT_EQ(GameData::Gold(), goldAfterCards + rest);
    EXPECT_EQ(s.KeysLeft(), 0);
}

TEST_F(BoxUITest, NoVideoReadyShowsTheMessageReloadsTheSlotsAndKeepsTheKeys) {
    BoxScene s;
    s.Start();
    s.OpenBox();
    TestVideo& spent = s.ReadyVideo();
    // One recorded showing makes IsCanShow return false, so the only slot is present but not
    // ready.
    spent.shows = 1;
    s.Click(s.box->BoxGetKeyBtn);
    EXPECT_TRUE(s.Shown(s.rank->MessageInfo));
    EXPECT_TRUE(AllAdSDKCommonTools::allAdRVItems().empty()) << "the rewarded list was rebuilt";
    EXPECT_EQ(s.race.game->BoxKeys, 3);
    EXPECT_TRUE(s.Shown(s.rank->BoxGO));
}

TEST_F(BoxUITest, OnlyTheVideoThisPanelAskedForAddsKeys) {
    // The last row uses the panel's own tag without a tap on its button: a matching tag alone must
    // not add keys.
    const struct {
        const char* name;
        bool panelAsks;            // the key button shows a video first, which closes last
        std::string_view closing;  // tag of the video that closes meanwhile
    } cases[] = {
        {"HudResults", false, RunnerUIController::kRewardRequester},
        {"Untagged", false, ""},
        {"HudVideoWhileTheBoxWaits", true, RunnerUIController::kRewardRequester},
        {"BoxTagNotAskedByThePanel", false, BoxUI::kRewardRequester},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoxScene s;
        s.Start();
        s.OpenBox();
        TestVideo& own = s.ReadyVideo();
        if (c.panelAsks) s.Click(s.box->BoxGetKeyBtn);
        ASSERT_EQ(own.shows, c.panelAsks ? 1 : 0);
        // Replaces the first video in the slot list, so the next request can only reach this one.
        // The scene still holds the first, which lets it close later.
        TestVideo& other = s.ReadyVideo();
        AllAdSDKCommonTools::ShowRewardedVideo(c.closing);
        ASSERT_EQ(other.shows, 1);
        other.Close();
        EXPECT_EQ(s.race.game->BoxKeys, 3);
        EXPECT_EQ(s.box->KeysNum->text, "3");
        ExpectKeysReach(s, 3);
        if (!c.panelAsks) continue;
        // Closing the other video must not use up the panel's pending request, so the total still
        // goes from 3 to 6.
        own.Close();
        EXPECT_EQ(s.race.game->BoxKeys, 6) << "the panel's own video still counts";
    }
}

TEST_F(BoxUITest, ClosingEndsInTheReplayPathAndPaysNothingMore) {
    for (const int opened : {0, 3}) {
        SCOPED_TRACE(std::to_string(opened) + " cards opened");
        // Reset on each pass, since the cards opened in an earlier one would have added to the
        // gold.
        GameData::SetGold(100);
        BoxScene s;
        s.Start();
        s.OpenBox();
        for (int i = 0; i < opened; ++i) s.Click(*s.Card(i).gameObject());
        const int gold = GameData::Gold();
        // With an entry put in by hand, an empty list afterwards proves that closing the box
        // cleared it.
        s.race.game->RankList.push_back(s.race.runners[0].controller);
        s.Click(s.box->BoxCloseBtn);
        EXPECT_FALSE(s.Shown(s.rank->BoxGO));
        EXPECT_TRUE(s.race.game->RankList.empty()) << "the race flow's RePlay ran";
        EXPECT_TRUE(s.Shown(s.rank->ReadyGame));
        EXPECT_TRUE(s.Shown(s.hud->StartBtn));
        EXPECT_EQ(GameData::Gold(), gold);
    }
}

}  // namespace
