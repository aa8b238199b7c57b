// The race flow's calls into the HUD: labels after the runner reset, the podium's
// rank picture and buttons, the results it opens, and the replay button that the
// podium shot shows.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/HudScene.h"

namespace {

class RaceToResultsTest : public ::testing::Test {
  protected:
    void SetUp() override { FreshLaunch(); }
    void TearDown() override { engine::PlayerPrefs::Bind(nullptr); }
};

TEST_F(RaceToResultsTest, RunnerResetEndsByBindingTheNameLabels) {
    HudScene s;
    s.Start();
    for (size_t i = 0; i < s.race.runners.size(); ++i) {
        const PlayerController& runner = *s.race.runners[i].controller;
        EXPECT_EQ(runner.NameLabel, s.hud->NameLabelTextList[i]) << "runner " << i;
        EXPECT_TRUE(runner.isShowName);
    }
}

TEST_F(RaceToResultsTest, PodiumHidesTheButtonsThenOpensTheResultsOfTheLevel) {
    for (const bool gold : {false, true}) {
        SCOPED_TRACE(gold ? "gold level" : "normal level");
        HudScene s(HudScene::Options{.runners = gold ? 1 : 5});
        s.Start();
        RunnerGameController& game = *s.race.game;
        s.race.loader->nowGuanQiaType = gold ? GuanQiaType::Gold_Type : GuanQiaType::Normal_Type;
        s.Click(s.hud->StartBtn);
        s.hud->ShowRankNum(2);
        for (auto it = s.race.runners.rbegin(); it != s.race.runners.rend(); ++it)
            game.RankList.push_back(it->controller);
        game.isFirst = gold;
        engine::Text& firstPlace = *s.rank->RankList->transform()
                                        ->GetChild(0)
                                        ->GetChild(0)
                                        ->gameObject()
                                        ->GetComponent<engine::Text>();
        firstPlace.text = "earlier";

        game.ToPodium();
        EXPECT_EQ(s.hud->RankImage->sprite, s.hud->RankSp[0]);
        EXPECT_FALSE(s.Shown(s.hud->JumpBtn)) << "the podium hides the race buttons at once";
        ASSERT_TRUE(s.race.RunUntil([&] { return s.Shown(s.rank->OutGame); }, 4.0f));
        EXPECT_EQ(s.Shown(s.rank->GoldJiesuan), gold);
        EXPECT_EQ(s.Shown(s.rank->NormalJiesuan), !gold);
        EXPECT_EQ(firstPlace.text, gold ? "earlier" : "1") << "the ranking fills on normal levels";
        // The podium shot of a normal level ends by showing the replay button.
        s.Seconds(1.0f);
        EXPECT_EQ(s.Shown(s.hud->ReplayBtn), !gold);
    }
}

}  // namespace
