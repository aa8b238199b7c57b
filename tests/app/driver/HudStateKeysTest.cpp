/*
 * Checks the state keys and conditions that describe the HUD, first with no HUD and then along one
 * pass from the ready screen through the race to the results and the box. The second test is a
 * single sequence: each step changes the scene left by the one before, and the keys are read again
 * after it. Keys and conditions are looked up by name through Key and Holds.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "tests/app/driver/RegisteredLookup.h"
#include "tests/ui/HudScene.h"

namespace {

using nlohmann::json;

// Builds the entry expected for one button in the "buttons" key.
json Button(const char* name, bool interactable) {
    return {{"name", name}, {"interactable", interactable}};
}

class HudStateKeysTest : public ::testing::Test {
  protected:
    void SetUp() override { FreshLaunch(); }
    void TearDown() override { engine::PlayerPrefs::Bind(nullptr); }
};

TEST_F(HudStateKeysTest, KeysAreLeftOutWithoutTheHud) {
    for (const char* key :
         {"panels", "buttons", "coin_text", "time_text", "tip", "rank_image", "ranking"})
        EXPECT_EQ(Key(key), std::nullopt) << key;
    EXPECT_FALSE(Holds("results"));
    EXPECT_FALSE(Holds("ready"));
}

TEST_F(HudStateKeysTest, KeysFollowTheScreenFromReadyToResults) {
    // Set before the HUD starts, so that the coin text shows 75 from the first reading.
    GameData::SetGold(75);
    HudScene s(HudScene::Options{.runners = 2});
    s.Start();
    EXPECT_EQ(Key("panels"), json::array({"ReadyGame"}));
    EXPECT_EQ(Key("buttons"), json::array({Button("WingBtn", true), Button("BoxBtn", true),
                                           Button("StartBtn", true)}));
    EXPECT_EQ(Key("coin_text"), json("75"));
    EXPECT_EQ(Key("tip"), json(0));
    EXPECT_EQ(Key("rank_image"), json(0));
    EXPECT_EQ(Key("ranking"), json::array()) << "the table is not on screen";
    EXPECT_TRUE(Holds("ready"));
    EXPECT_FALSE(Holds("results"));

    s.Click(s.hud->StartBtn);
    s.hud->JumpRegionTips(JumpTips::Perfect);
    s.hud->ShowRankNum(2);
    // The button stays on screen, so it is still listed, but as not interactable.
    s.hud->JumpBtnStay(false);
    EXPECT_EQ(Key("panels"), json::array({"InGame"}));
    EXPECT_EQ(Key("buttons"), json::array({Button("JumpBtn", false)}));
    EXPECT_EQ(Key("time_text"), json("0.000"));
    // The tip is reported as a number read back from the picture shown: Perfect gives 4, and a
    // picture that matches no tip gives -1.
    EXPECT_EQ(Key("tip"), json(4));
    EXPECT_EQ(Key("rank_image"), json(2));
    EXPECT_FALSE(Holds("ready"));

    s.hud->JumpImage->sprite = nullptr;
    EXPECT_EQ(Key("tip"), json(-1)) << "a picture that is none of the tips";
    s.hud->CloseAllBtn();
    s.race.game->isFirst = true;
    // The times go in before the list is shown. Both are exact in binary, so 10.25 prints as
    // "10.250" without a rounding error.
    s.race.runners[0].controller->RankTime = 10.25f;
    s.race.runners[1].controller->RankTime = 11.5f;
    s.rank->OpenOutGame();
    s.rank->ShowRankList(s.race.game->PlayerList);
    EXPECT_TRUE(Holds("results"));
    EXPECT_EQ(Key("panels"), json::array({"OutGame", "RankList", "NormalJiesuan", "WinButton"}));
    EXPECT_EQ(Key("buttons"), json::array({Button("ReceiveBtn", true), Button("SurfBtn", true)}));
    EXPECT_EQ(Key("ranking"), json::array({{{"place", 1}, {"name", "Me"}, {"time", "10.250"}},
                                           {{"place", 2}, {"name", "Npc1"}, {"time", "11.500"}}}));

    s.rank->ShowBoxUI();
    EXPECT_EQ(Key("panels"), json::array({"BoxGO"}));
    EXPECT_TRUE(Holds("results")) << "the box counts as results";
}

}  // namespace
