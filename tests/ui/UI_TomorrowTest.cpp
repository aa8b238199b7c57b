/*
 * Checks the next-day gift panel in a shop scene: the moment it saves, its countdown label, the
 * receiving of the gift and the preview figure. A test that needs an earlier run writes the saved
 * values through GameData before it builds the scene. It then opens the panel, moves the clock for
 * long waits, steps frames so that the panel catches up, and compares the label, the saved strings
 * and the captured errors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Clock.h"
#include "engine/services/Debug.h"
#include "engine/services/LogCapture.h"
#include "progress/GameData.h"
#include "tests/shop/ShopScene.h"
#include "ui/UI_Tomorrow.h"
#include "tests/engine/services/CapturedLog.h"

namespace {

class UI_TomorrowTest : public ShopTest {
  protected:
    static engine::DateTime Now() { return engine::Clock::Now(); }
    // The ready screen's next-day button, and the frame in which the panel starts.
    static void Open(ShopScene& s) {
        s.Click("Canvas/UI_Rank/ReadyGame/tomorrowBtn");
        s.Frames();
    }
    static std::string Label(ShopScene& s) { return s.Tomorrow().receiveText->text; }
    static engine::GameObject& ReceiveButton(ShopScene& s) {
        return *s.Tomorrow().receiveBtn->gameObject();
    }

    // A fixture member, so each test starts with a capture of its own and errors from one test do
    // not count in another.
    log_test::CapturedLog log;
};

TEST_F(UI_TomorrowTest, FirstOpeningSavesTheMomentADayAheadAndShowsTheGift) {
    const std::string dayAhead = Now().AddHours(24).ToString();
    ShopScene s;
    s.Start();
    EXPECT_EQ(GameData::TomorrowRewardTime(), std::nullopt) << "nothing before the panel opens";
    Open(s);
    EXPECT_EQ(engine::PlayerPrefs::GetString(GameData::kTomorrowRewardTimeKey), dayAhead);
    // A moment has passed since the save, so slightly less than 24 hours are left, and the label
    // rounds down to whole minutes.
    EXPECT_EQ(Label(s), "23 hours 59 minute");
    engine::Transform& holder = *s.Node("UIPreview/tomorrowPrefab");
    ASSERT_EQ(holder.childCount(), 1);
    engine::GameObject* preview = holder.GetChild(0)->gameObject();
    EXPECT_EQ(preview->name(), "Player1");
    EXPECT_EQ(preview->transform()->localPosition(), engine::Vector3(0, 0, 0));
    // The preview is a player figure with its controller switched off, so it stands in the panel
    // without being played.
    EXPECT_FALSE(preview->GetComponent<PlayerController>()->IsEnabled());

    s.Click(*s.Tomorrow().closeBtn->gameObject());
    EXPECT_FALSE(s.Tomorrow().gameObject()->activeSelf());
    engine::Clock::Advance(3600);
    Open(s);
    EXPECT_EQ(engine::PlayerPrefs::GetString(GameData::kTomorrowRewardTimeKey), dayAhead)
        << "the saved moment never moves";
    EXPECT_EQ(Label(s), "22 hours 59 minute");
    EXPECT_EQ(holder.childCount(), 1) << "the preview is built once";
}

TEST_F(UI_TomorrowTest, LabelCountsDownInHoursAndMinutesWithWholeDaysDropped) {
    struct Case {
        const char* name;
        int64_t secondsLeft;  // from the saved moment to now, at the panel's opening
        const char* label;
    };
    // Time passes between the save and the label, so exactly 14 hours already reads 13 hours 59.
    // The extra 30 seconds keep other cases off that edge: 30 hours and 30 seconds lose one whole
    // day and read 6 hours 0.
    for (const Case& c :
         {Case{"TenHoursAfterTheFirstOpening", 14 * 3600, "13 hours 59 minute"},
          Case{"TwentyThreeHoursFiveMinutes", (23 * 60 + 5) * 60 + 30, "23 hours 5 minute"},
          Case{"ThirtyHours", 30 * 3600 + 30, "6 hours 0 minute"},
          Case{"UnderAMinute", 40, "0 hours 0 minute"}}) {
        SCOPED_TRACE(c.name);
        // Written before the scene is built, so the panel finds a saved moment at its first
        // opening and does not set its own.
        GameData::SetTomorrowRewardTime(Now().AddSeconds(c.secondsLeft).ToString());
        ShopScene s;
        s.Start();
        Open(s);
        EXPECT_EQ(Label(s), c.label);
        EXPECT_TRUE(s.Shown(s.Tomorrow().receiveBtn));
    }
}

TEST_F(UI_TomorrowTest, TheGiftCanBeReceivedOnlyOnceItsTimeHasPassed) {
    ShopScene s;
    s.Start();
    Open(s);
    s.Click(ReceiveButton(s));
    EXPECT_TRUE(s.Shown(s.Tomorrow().receiveBtn)) << "too early: nothing happens";
    EXPECT_EQ(GameData::AllUnlockSkin(), "0");

    // One hour more than the day the panel waits for; the frames then let it change its label.
    engine::Clock::Advance(25 * 3600);
    s.Frames(2);
    EXPECT_EQ(Label(s), "Receive");
    s.Click(ReceiveButton(s));
    // Owned skins are saved as indices joined by '#', so skin 1 is added after skin 0.
    EXPECT_EQ(engine::PlayerPrefs::GetString(GameData::kAllUnlockSkinKey), "0#1");
    EXPECT_TRUE(s.SkinTile(1).IsPurchased);
    EXPECT_TRUE(s.SkinTile(1).transform()->GetChild(1)->gameObject()->activeSelf());
    EXPECT_FALSE(s.Shown(s.Tomorrow().receiveBtn));
    EXPECT_EQ(Label(s), "Received");
    EXPECT_EQ(GameData::SkinIndex(), 0) << "received, not equipped";

    // The shop now shows the gift as owned.
    s.Click(*s.Tomorrow().closeBtn->gameObject());
    s.OpenShop();
    UI_ScrollSkin& skins = *UI_ScrollSkin::SkinInstance;
    skins.FindPos(skins.skinPos.at(1));
    EXPECT_EQ(s.SkinBuy().purchased->text, "Purchased");
    EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());
}

TEST_F(UI_TomorrowTest, ALaterRunAfterReceivingShowsItReceivedAndNeverAddsItAgain) {
    // A moment long past together with skin 1 in the owned list is all that marks the gift as
    // received; no other value is set.
    GameData::SetTomorrowRewardTime(Now().AddHours(-30).ToString());
    GameData::SetAllUnlockSkin("0#1");
    ShopScene s;
    s.Start();
    Open(s);
    s.Frames(2);
    EXPECT_EQ(Label(s), "Received");
    EXPECT_FALSE(s.Shown(s.Tomorrow().receiveBtn));
    // Called directly because the hidden button cannot be clicked; the handler itself has to
    // refuse a second unlock.
    s.Tomorrow().ReceiveBtnClick();
    EXPECT_EQ(engine::PlayerPrefs::GetString(GameData::kAllUnlockSkinKey), "0#1");
    EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty()) << "no repeated unlock";
}

TEST_F(UI_TomorrowTest, AnUnreadableSavedMomentIsReportedAndReplacedByAFreshDay) {
    GameData::SetTomorrowRewardTime("tomorrow-ish");
    ShopScene s;
    s.Start();
    Open(s);
    // Comparing the whole list requires exactly one error, which quotes the unreadable text.
    EXPECT_EQ(log->Texts(engine::LogLevel::Error),
              std::vector<std::string>{"次日奖励时间无法读取：tomorrow-ish"});
    EXPECT_EQ(GameData::TomorrowRewardTime(), Now().AddHours(24).ToString());
    EXPECT_EQ(Label(s), "23 hours 59 minute");
}

TEST_F(UI_TomorrowTest, FindRewardShowsTheTileOfEitherStrip) {
    struct Case {
        int type;
        int index;
        std::string preview;  // "" none
    };
    ShopScene s;
    s.Start();
    Open(s);
    engine::Transform& holder = *s.Node("UIPreview/tomorrowPrefab");
    const int lastSkin = GameData::MaxSkinNum() - 1;
    // Type 0 is the skin strip, named by index, and type 1 the wing strip, named by index plus
    // one: wing 2 is "Wing3". An unknown type or an index one past the end must also clear the
    // earlier preview, so the unknown type follows a case that leaves one.
    for (const Case& c :
         {Case{1, 2, "Wing3"}, Case{0, lastSkin, "Player" + std::to_string(lastSkin)},
          Case{7, 0, ""}, Case{0, lastSkin + 1, ""}}) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.index));
        s.Tomorrow().FindReward(c.type, c.index);
        s.Frames();
        EXPECT_EQ(holder.childCount(), c.preview.empty() ? 0 : 1);
        if (holder.childCount() == 1) {
            EXPECT_EQ(holder.GetChild(0)->gameObject()->name(), c.preview);
        }
    }
}

}  // namespace
