/*
 * Checks what happens when a runner reaches the finish: its own state, its rank, and the end of
 * the race. Most tests start a TrackScene and hand controllers straight to
 * FinishLine::OnRunnerEntered; one lets physics carry the runners into the finish volume instead.
 * The outcome collects in the scene's RunnerGameController, where ArriveTheEndNum and RankList
 * grow together and GameStart falls once the whole field is in. Tests that watch the end of the
 * race raise GameStart by hand first, after StartScene. Level and loader types are set before the
 * last arrival, because the gold and the advert depend on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "race/FinishLine.h"
#include "race/Gold.h"
#include "tests/race/TrackScene.h"
#include "ui/RunnerUIController.h"

namespace {

class FinishLineTest : public TrackTest {};

TEST_F(FinishLineTest, RecognisesTheFinishVolumeByName) {
    TrackScene scene(0);
    // The marker may stand at the start, at the end or alone in the name, so a volume can carry a
    // prefix or suffix.
    for (const char* name : {"TheEnd", "TheEnd_Line", "Level3TheEnd"})
        EXPECT_TRUE(FinishLine::IsFinish(*scene.world.CreateGameObject(name))) << name;
    // Case and spacing matter: neither "theend" nor "The End" counts as the marker.
    for (const char* name : {"theend", "The End", "CheckPiont"})
        EXPECT_FALSE(FinishLine::IsFinish(*scene.world.CreateGameObject(name))) << name;
}

TEST_F(FinishLineTest, ArrivalStopsTheClockAndRollsOut) {
    struct Case {
        PlayerType type;
        int iq;
        int iqAfter;
    };
    // An NPC gains one IQ on arrival, 1 becoming 2, but does not pass kMaxIQ, while a player keeps
    // its 4.
    const Case cases[] = {
        {PlayerType::Npc, 1, 2},
        {PlayerType::Npc, 9, FinishLine::kMaxIQ},
        {PlayerType::Npc, FinishLine::kMaxIQ, FinishLine::kMaxIQ},
        {PlayerType::Player, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(int(c.type)) + " IQ " + std::to_string(c.iq));
        // Two runners, so that a single arrival does not complete the field.
        TrackScene scene(2);
        scene.StartScene();
        const Runner& runner = scene.runners[1];
        PlayerController& pc = *runner.controller;
        // Set after StartScene, so that nothing done at scene start can overwrite the values of
        // the case.
        pc.PlayerType = c.type;
        pc.IQ = c.iq;
        pc.isCoutTime = true;
        // Flying with a lit effect gives the call something to change; from a resting runner the
        // checks on state and effect would prove less.
        pc.CurrentState = PlayerStates::fly;
        runner.effect->Effect_xuli->SetActive(true);

        FinishLine::OnRunnerEntered(pc);
        EXPECT_EQ(pc.IQ, c.iqAfter);
        EXPECT_FALSE(pc.isCoutTime);
        EXPECT_EQ(pc.CurrentState, PlayerStates::Arrived);
        EXPECT_FALSE(runner.effect->Effect_xuli->activeSelf()) << "every effect off";
        // State, clock and effects change inside the call, but the animation is read after the
        // scene has stepped.
        scene.Frames();
        EXPECT_TRUE(runner.InState("ArrivedRun"));
    }
}

TEST_F(FinishLineTest, RanksInArrivalOrderAndShowsThePlayerItsPlace) {
    struct Case {
        const char* name;
        std::vector<int> order;  // runner indices; 0 is the player's
    };
    const Case cases[] = {
        {"player first", {0, 1, 2}},
        {"player second", {2, 0, 1}},
        {"player last", {1, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackScene scene(3);
        scene.AddHud();
        scene.StartScene();
        RunnerGameController& game = *scene.game;
        game.GameStart = true;
        game.isFirst = true;  // left alone until the player arrives
        // Stays 0 until the player is in, which is also what the HUD is expected to show. With
        // order {2, 0, 1} it is 0 after the first arrival and 2 after the second.
        int playerPlace = 0;
        for (size_t i = 0; i < c.order.size(); ++i) {
            PlayerController* runner = scene.runners[c.order[i]].controller;
            FinishLine::OnRunnerEntered(*runner);
            if (c.order[i] == 0) playerPlace = int(i) + 1;
            EXPECT_EQ(game.ArriveTheEndNum, int(i) + 1);
            ASSERT_EQ(game.RankList.size(), i + 1);
            EXPECT_EQ(game.RankList[i].get(), runner);
            // The flag falls only when the player arrives in second place or later; the others'
            // arrivals leave it true.
            EXPECT_EQ(game.isFirst, playerPlace == 0 || playerPlace == 1) << "arrival " << i;
            // The last arrival ends the race and clears GameStart, so the HUD's place is compared
            // only while the race is on.
            if (game.GameStart) {
                EXPECT_EQ(scene.ShownPlace(), playerPlace) << "arrival " << i;
            }
        }
    }
}

TEST_F(FinishLineTest, ARepeatedEntryIsLoggedAndNeitherCountedNorEndsTheRaceAgain) {
    TrackScene scene(2);
    scene.StartScene();
    RunnerGameController& game = *scene.game;
    game.GameStart = true;
    PlayerController& tom = *scene.runners[1].controller;
    // The logged text is the runner's name joined directly to the fixed message; runners[1] is
    // called Tom.
    const std::string repeated = std::string("Tom") + "重复碰撞终点线";

    FinishLine::OnRunnerEntered(tom);
    FinishLine::OnRunnerEntered(tom);
    EXPECT_EQ(scene.Errors(), std::vector<std::string>{repeated});
    EXPECT_EQ(game.ArriveTheEndNum, 1);
    EXPECT_EQ(game.RankList.size(), 1u);
    EXPECT_TRUE(game.GameStart) << "one of two runners in";

    // The second of two runners completes the field, so the race ends here and the podium
    // coroutine starts.
    FinishLine::OnRunnerEntered(*scene.runners[0].controller);
    ASSERT_FALSE(game.GameStart);
    ASSERT_TRUE(scene.Running(game, "PodiumStep"));
    // A marker value: running the end of the race again would set the gold anew and start a second
    // PodiumStep.
    game.GuanqiaGoldNum = 7;
    // Emptied so that the next check sees the third entry's message alone.
    scene.log->Clear();
    FinishLine::OnRunnerEntered(tom);
    EXPECT_EQ(scene.Errors(), std::vector<std::string>{repeated});
    EXPECT_EQ(game.ArriveTheEndNum, 2);
    EXPECT_EQ(game.GuanqiaGoldNum, 7) << "the race's gold is set once";
    EXPECT_EQ(scene.world.coroutines().Count(game, "PodiumStep"), 1) << "one podium";
}

TEST_F(FinishLineTest, TheArrivalThatBringsEveryoneInEndsTheRace) {
    struct Case {
        const char* name;
        int runners;
        int level;
        int coinsPicked;
        int raceGold;
        int interstitials;
    };
    const int normalGold = FinishLine::kNormalRaceGold;
    // A normal race pays kNormalRaceGold whatever was picked up, so two coins in the first row do
    // not show in the total. A gold level pays the coins themselves, 3 or 0.
    const Case cases[] = {
        {"normal race", 3, 2, 2, normalGold, 0},
        {"normal race on an advert level", 3, 6, 0, normalGold, 1},
        {"normal race alone", 1, 1, 1, normalGold, 1},
        {"gold level", 1, 3, 3, 3, 1},
        {"gold level, nothing picked", 1, 8, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the scene is built, so that scene construction and start-up already see this
        // level.
        GameData::SetLevel(c.level);
        TrackScene scene(c.runners);
        auto ad = std::make_shared<ReadyInterstitial>();
        // The list is shared between cases; a fresh item in each one starts its count of shows at
        // zero.
        AllAdSDKCommonTools::allAdInterItems() = {ad};
        scene.AddHud();
        // Coins lie at 1, 2, 3 and so on. With three of them the push below covers 4, so the
        // runner passes the last one; with none it just moves 1.
        for (int i = 0; i < c.coinsPicked; ++i) scene.Add<Gold>("Coin", 1.0f + i, 1.0f);
        scene.StartScene();
        RunnerGameController& game = *scene.game;
        ASSERT_EQ(game.PlayerNum, c.runners);
        scene.loader.nowGuanQiaType =
            GameData::IsGoldLevel() ? GuanQiaType::Gold_Type : GuanQiaType::Normal_Type;
        // Coins react to a body tag, so without this the push would pick up nothing.
        scene.runners[0].object()->SetTag("PlayerBody");
        scene.Push(scene.runners[0], float(c.coinsPicked) + 1.0f);
        ASSERT_EQ(game.GuanqiaGoldNum, c.coinsPicked);

        game.GameStart = true;
        // Raised for every runner, so that closing the labels at the end is visible.
        for (const Runner& runner : scene.runners) runner.controller->isShowName = true;
        // Counts down so that the player, index 0, comes in last. The assertions ahead of each
        // arrival prove that nothing belonging to the end has happened while someone is still out.
        for (int i = c.runners - 1; i >= 0; --i) {
            SCOPED_TRACE(std::to_string(i + 1) + " to come");
            ASSERT_TRUE(game.GameStart);
            ASSERT_FALSE(scene.Running(game, "PodiumStep"));
            ASSERT_EQ(ad->shows, 0);
            ASSERT_TRUE(scene.runners[0].controller->isShowName);
            FinishLine::OnRunnerEntered(*scene.runners[i].controller);
        }
        EXPECT_EQ(game.ArriveTheEndNum, game.PlayerNum);
        EXPECT_FALSE(game.GameStart);
        EXPECT_EQ(game.GuanqiaGoldNum, c.raceGold);
        EXPECT_EQ(ad->shows, c.interstitials);
        for (const Runner& runner : scene.runners)
            EXPECT_FALSE(runner.controller->isShowName) << "name labels closed";
        EXPECT_TRUE(scene.Running(game, "PodiumStep")) << "on to the podium";
        EXPECT_TRUE(scene.Errors().empty());
    }
}

TEST_F(FinishLineTest, WithoutAReadyInterstitialTheRaceEndsAllTheSame) {
    // Level 3 as a gold level shows an advert when one is ready, as the table above has it; the
    // end of the race must not hang on that.
    GameData::SetLevel(3);
    TrackScene scene(1);
    scene.StartScene();
    scene.loader.nowGuanQiaType = GuanQiaType::Gold_Type;
    scene.game->GameStart = true;
    FinishLine::OnRunnerEntered(*scene.runners[0].controller);
    EXPECT_FALSE(scene.game->GameStart);
    EXPECT_TRUE(scene.Running(*scene.game, "PodiumStep"));
}

TEST_F(FinishLineTest, RunnersCrossingTheFinishVolumeAreRankedOnce) {
    TrackScene scene(2);
    // The name is what makes this volume a finish; it lies at 2, ahead of both runners.
    scene.AddVolume("TheEnd", 2);
    scene.StartScene();
    RunnerGameController& game = *scene.game;
    game.GameStart = true;
    const Runner& me = scene.runners[0];
    const Runner& tom = scene.runners[1];
    // The race runs on its own; the finish is reached in the runners' own steps.
    ASSERT_TRUE(scene.RunUntil([&] { return game.ArriveTheEndNum == 2; }));
    EXPECT_EQ(me.controller->CurrentState, PlayerStates::Arrived);
    EXPECT_EQ(tom.controller->CurrentState, PlayerStates::Arrived);
    EXPECT_FALSE(game.GameStart);
    EXPECT_TRUE(scene.Errors().empty());

    // Back out and in again: logged, not counted.
    scene.Push(tom, -2.0f);
    scene.Push(tom, 2.0f);
    // One re-entry gives exactly one message; the two first arrivals logged none.
    EXPECT_EQ(scene.Errors(), std::vector<std::string>{std::string("Tom") + "重复碰撞终点线"});
    EXPECT_EQ(game.ArriveTheEndNum, 2);
    EXPECT_EQ(game.RankList.size(), 2u);
}

TEST_F(FinishLineTest, AWonGuidedRaceSavesTheLevelStepInTheSameCall) {
    TrackScene scene(2);
    scene.StartScene();
    scene.loader.nowGameType = GameType::GUIDE_TYPE;
    scene.game->GameStart = true;
    FinishLine::OnRunnerEntered(*scene.runners[1].controller);
    // One of two runners is in, so the level is still unsaved.
    EXPECT_EQ(GameData::Level(), 0);
    FinishLine::OnRunnerEntered(*scene.runners[0].controller);
    // No frame is stepped between the arrival and this check, so the save has to happen within the
    // call itself and not in a later coroutine step.
    EXPECT_EQ(GameData::Level(), 1) << "the loader's game over ran";
}

}  // namespace
