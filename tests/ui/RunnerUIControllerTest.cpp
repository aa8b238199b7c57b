/*
 * Drives the race HUD through a complete HudScene and checks what a player would see: which
 * buttons and panels show, and what the gold total becomes. A test builds the scene, calls Start,
 * sets the race state that the pressed button depends on, then clicks and inspects the scene. The
 * rewarded-video tests also swap the static ad list for fake slots and report the reward by hand,
 * so the moment between asking for a video and its close can be held open. Gold and level are
 * saved values, so tests that need a given one set it before they build the scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "ads/AllAdSDKCommonTools.h"
#include "engine/services/Debug.h"
#include "engine/services/LogCapture.h"
#include "progress/GameData.h"
#include "tests/ui/HudScene.h"

namespace {

class RunnerUIControllerTest : public ::testing::Test {
  protected:
    // The ad tools are reached through static calls and outlive any one HudScene, so they are
    // reset before and after a test. Otherwise a slot list or a pending request could leak into
    // the next test.
    void SetUp() override {
        FreshLaunch();
        AllAdSDKCommonTools::ResetForNewSession();
    }
    void TearDown() override {
        AllAdSDKCommonTools::ResetForNewSession();
        engine::PlayerPrefs::Bind(nullptr);
    }
};

// A rewarded slot that is ready until it is shown, as the adapter's are.
class ReadyVideo : public AdItem {
  public:
    // Doubles as the ready flag: 0 means the slot can be shown, anything else means it is used up.
    // A test can therefore make a spent slot by setting it to 1 without showing anything.
    int shows = 0;
    bool IsCanShow() override { return shows == 0; }
    void Show() override { ++shows; }
};

// The steps share one scene and build on each other in the order of a real race: scene start,
// start click, podium, replay. Moving a block changes the state that the later checks begin from.
TEST_F(RunnerUIControllerTest, ButtonsAndPanelsFollowOneRaceFromReadyToReplay) {
    HudScene s;
    RunnerUIController& hud = *s.hud;
    s.Start();
    EXPECT_EQ(RunnerUIController::Instance, &hud);
    EXPECT_TRUE(s.Shown(hud.StartBtn));
    for (const auto* hidden : {&hud.ReplayBtn, &hud.SpeedUpBtn, &hud.JumpBtn})
        EXPECT_FALSE(s.Shown(*hidden)) << (*hidden)->gameObject()->name() << " at scene start";
    EXPECT_FALSE(s.Shown(hud.Head));
    EXPECT_FALSE(s.Shown(hud.SuccessPartical));
    EXPECT_EQ(hud.RankImage->sprite, hud.RankSp[0]);
    EXPECT_EQ(hud.JumpImage->sprite, hud.JumpTipsSp[0]);
    EXPECT_TRUE(s.Shown(s.rank->ReadyGame));

    // A leftover value is planted here because a label that already read 0.000 would pass the
    // check below even if the start click never reset it.
    s.rank->CurrentTimeText->text = "12.345";  // the last race's finish time
    s.Click(hud.StartBtn);
    EXPECT_FALSE(s.Shown(hud.StartBtn));
    EXPECT_TRUE(s.Shown(hud.JumpBtn));
    EXPECT_TRUE(hud.JumpBtn->interactable) << "usable at once in a normal race";
    EXPECT_FALSE(s.Shown(hud.ReplayBtn));
    EXPECT_FALSE(s.Shown(hud.SpeedUpBtn));
    EXPECT_TRUE(s.Shown(s.rank->InGame));
    EXPECT_FALSE(s.Shown(s.rank->ReadyGame));
    EXPECT_EQ(s.rank->CurrentTimeText->text, "0.000");
    EXPECT_TRUE(s.race.runners[0].controller->isCoutTime) << "the race flow's StarGame ran";

    hud.CloseAllBtn();  // the podium begins
    for (const auto* button : {&hud.StartBtn, &hud.ReplayBtn, &hud.SpeedUpBtn, &hud.JumpBtn})
        EXPECT_FALSE(s.Shown(*button)) << (*button)->gameObject()->name() << " on the podium";

    // A hidden button could not be reached by the player, so the replay button is shown first. The
    // success effect is switched on too, which gives the replay something visible to switch off.
    hud.ReplayBtn->gameObject()->SetActive(true);  // as the podium shot does when it ends
    hud.SuccessPartical->SetActive(true);
    // One ranked runner makes the emptiness check after the click meaningful: a list that was
    // empty all along would prove nothing.
    s.race.game->RankList.push_back(s.race.runners[0].controller);
    s.Click(hud.ReplayBtn);
    EXPECT_TRUE(s.race.game->RankList.empty()) << "the race flow's RePlay ran";
    EXPECT_TRUE(s.Shown(hud.StartBtn));
    for (const auto* hidden : {&hud.ReplayBtn, &hud.SpeedUpBtn, &hud.JumpBtn})
        EXPECT_FALSE(s.Shown(*hidden)) << (*hidden)->gameObject()->name() << " after replay";
    EXPECT_FALSE(s.Shown(hud.SuccessPartical));
    EXPECT_TRUE(s.Shown(s.rank->ReadyGame));
    EXPECT_FALSE(s.Shown(s.rank->InGame));
}

// One press of the jump button: the race state before it, then the request and time scale expected
// after it. The enabled state of the button is not stored, because the test derives it from type
// and guideEnables.
struct JumpCase {
    const char* name;
    GameType type;
    bool raceRunning;
    bool guideEnables;  // the guide's JumpBtnStay(true) at a jump region
    float timeScale;    // when the button is pressed
    bool jumps;
    float timeScaleAfter;
    bool headShown;  // while the press is awaited
    friend void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }
};

class RunnerUIControllerJumpTest : public RunnerUIControllerTest,
                                   public ::testing::WithParamInterface<JumpCase> {};

TEST_P(RunnerUIControllerJumpTest, PressOnJumpButtonRaisesTheRequestWhenAllowed) {
    const JumpCase& c = GetParam();
    HudScene s;
    s.Start();
    // The type has to be set before the start click, since starting a normal race enables the jump
    // button while starting a guided one leaves it disabled until the guide steps in.
    s.race.loader->nowGameType = c.type;
    s.Click(s.hud->StartBtn);
    // Written after the click so that it overrides what starting the race did. This is how
    // NoRaceRunning gets a visible, enabled button whose press must still be refused.
    s.race.game->GameStart = c.raceRunning;
    if (c.guideEnables) s.hud->JumpBtnStay(true);
    engine::Time::SetTimeScale(c.timeScale);
    EXPECT_EQ(s.hud->JumpBtn->interactable, c.guideEnables || c.type == GameType::NORMAL_TYPE);
    EXPECT_EQ(s.Shown(s.hud->Head), c.headShown);

    // Pointer down alone: the jump does not wait for the release.
    s.Press(*s.hud->JumpBtn->gameObject());
    // The request is only a flag on the input controller. NoRaceRunning and GuidedBeforeTheGuide
    // both expect false, the first for want of a race and the second because the button is
    // disabled.
    EXPECT_EQ(InputController::Static->isJump, c.jumps);
    EXPECT_EQ(engine::Time::timeScale(), c.timeScaleAfter);
}

// The two rows with a time scale of 0 form a pair. GuidedPausedAtRegion starts at 0 and the press
// sets it back to 1, while NormalLeavesTimeScale starts at 0 and must still read 0 after its jump.
INSTANTIATE_TEST_SUITE_P(
    Races, RunnerUIControllerJumpTest,
    ::testing::Values(
        JumpCase{"Normal", GameType::NORMAL_TYPE, true, false, 1, true, 1, false},
        // Only the guided race touches the time scale.
        JumpCase{"NormalLeavesTimeScale", GameType::NORMAL_TYPE, true, false, 0, true, 0, false},
        JumpCase{"NoRaceRunning", GameType::NORMAL_TYPE, false, false, 1, false, 1, false},
        JumpCase{"GuidedBeforeTheGuide", GameType::GUIDE_TYPE, true, false, 1, false, 1, false},
        JumpCase{"GuidedPausedAtRegion", GameType::GUIDE_TYPE, true, true, 0, true, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerUIControllerTest, SpeedUpActsOnlyWhileARaceRuns) {
    HudScene s;
    s.Start();
    // The log is captured because the message belongs to the behaviour under test: the idle pass
    // must log no error at all, and the running pass exactly one.
    const auto capture = std::make_shared<engine::LogCapture>();
    engine::Debug::AddSink(capture);
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running ? "race running" : "no race");
        // Both the captured log and the SpeedUp flag are cleared per pass, so a result cannot be
        // carried over from the pass before.
        capture->Clear();
        InputController::Static->SpeedUp = false;
        s.race.game->GameStart = running;
        // Called directly instead of through a click, because the speed-up button stays hidden, as
        // the last check of this test confirms.
        s.hud->SpeedUp();
        EXPECT_EQ(InputController::Static->SpeedUp, running);
        EXPECT_EQ(capture->Texts(engine::LogLevel::Error),
                  running ? std::vector<std::string>{"加速！"} : std::vector<std::string>{});
    }
    engine::Debug::RemoveSink(capture);
    EXPECT_FALSE(s.Shown(s.hud->SpeedUpBtn));
}

TEST_F(RunnerUIControllerTest, StartingAGoldLevelCountsItAtOnce) {
    struct Case {
        int level, after;
    };
    // Levels 3 and 8, five apart, go up by one on the start click, to 4 and 9. Levels 2, 5 and 0
    // must stay as they are, which shows that an ordinary start does not count the level.
    for (const Case c : {Case{3, 4}, Case{8, 9}, Case{2, 2}, Case{5, 5}, Case{0, 0}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameData::SetLevel(c.level);
        HudScene s;
        s.Start();
        s.Click(s.hud->StartBtn);
        EXPECT_EQ(GameData::Level(), c.after);
    }
}

// Tips 0.3 s apart: the first tip's sequence ends 0.5 s plus the out clip after it, and
// blanks the second tip with it.
TEST_F(RunnerUIControllerTest, FirstTipSequenceToEndBlanksTheTipAndStopsTheOthers) {
    // With a 0.4 s out clip the first sequence ends at 0.5 + 0.4 = 0.9 s, and the second, begun at
    // 0.3 s, would have ended at 1.2 s. With 0.7 s the two times are 1.2 s and 1.5 s. Two lengths
    // show that the end follows the clip and is not a fixed delay.
    for (const float outSeconds : {0.4f, 0.7f}) {
        SCOPED_TRACE("out clip " + std::to_string(outSeconds) + " s");
        HudScene s;
        // Index 2 is the out clip. Its length is changed before Start, so the scene runs with the
        // new value from its first frame.
        s.tipAnimation->clips[2].length = outSeconds;
        s.Start();
        RunnerUIController& hud = *s.hud;
        const auto tipShown = [&] { return hud.JumpImage->sprite; };
        const auto sequences = [&] { return s.race.world.coroutines().Count(hud, "CloseTips"); };

        hud.JumpRegionTips(JumpTips::Great);
        EXPECT_EQ(tipShown(), hud.JumpTipsSp[3]);
        s.Seconds(0.3f);
        EXPECT_TRUE(
            s.tipAnimator->GetCurrentAnimatorStateInfo(0).IsName(RunnerUIController::kTipInState));
        hud.JumpRegionTips(JumpTips::Perfect);
        EXPECT_EQ(tipShown(), hud.JumpTipsSp[4]);
        EXPECT_EQ(sequences(), 2) << "the running sequence is not stopped";

        // Measured from the first tip. As 0.3 s have already passed, the next wait stops 0.05 s
        // short of the end: for the 0.4 s clip it lasts 0.55 s and reaches 0.85 s. The 0.1 s wait
        // after it then crosses the end at 0.9 s.
        const float firstEnds = RunnerUIController::kTipHoldSeconds + outSeconds;
        s.Seconds(firstEnds - 0.3f - 0.05f);
        EXPECT_EQ(tipShown(), hud.JumpTipsSp[4]);
        EXPECT_TRUE(
            s.tipAnimator->GetCurrentAnimatorStateInfo(0).IsName(RunnerUIController::kTipOutState));
        s.Seconds(0.1f);  // past the first end, before the second would have ended
        EXPECT_EQ(tipShown(), hud.JumpTipsSp[0]);
        EXPECT_EQ(sequences(), 0) << "the second sequence is cut off";
    }
}

TEST_F(RunnerUIControllerTest, NameLabelsBindOnePerRunnerAndOnlyThePlayersShows) {
    struct Case {
        int runners, labels;
    };
    // The three rows cover a spare label, too few labels, and many spare labels. With 5 runners
    // and 3 labels, runners 3 and 4 stay unbound. With 1 runner and 6 labels, label 1 is cleared
    // and labels 2 to 5 are not touched.
    for (const Case c : {Case{5, 6}, Case{5, 3}, Case{1, 6}}) {
        SCOPED_TRACE(std::to_string(c.runners) + " runners, " + std::to_string(c.labels) +
                     " labels");
        HudScene s(HudScene::Options{.runners = c.runners, .nameLabels = c.labels});
        s.Start();
        const auto& labels = s.hud->NameLabelTextList;
        // Marker text tells a label that was written, even with an empty string, from one that was
        // never reached.
        const auto stale = [&] {
            for (const auto& label : labels) label->text = "stale";
        };
        stale();
        for (Runner& runner : s.race.runners) {
            // Starting the scene has already bound the labels, so the binding is undone here.
            // Without this the checks below would pass even if ShowPlayNameLabel did nothing.
            runner.controller->NameLabel = nullptr;
            runner.controller->isShowName = false;
        }

        s.hud->ShowPlayNameLabel();
        for (int i = 0; i < c.labels; ++i) {
            const engine::Text& label = *labels[static_cast<size_t>(i)];
            if (i < c.runners) {
                const PlayerController& runner = *s.race.runners[static_cast<size_t>(i)].controller;
                EXPECT_EQ(runner.NameLabel, &label) << "label " << i;
                EXPECT_TRUE(runner.isShowName) << "runner " << i;
                EXPECT_EQ(label.text, runner.MyselfName);
                // Every bound label receives its runner's name, but a rival's is fully
                // transparent. Visibility rests on the alpha and not on the text, so both are
                // checked.
                const float alpha = runner.PlayerType == PlayerType::Player ? 1.0f : 0.0f;
                EXPECT_EQ(label.color, (engine::Color{1, 1, 1, alpha})) << "label " << i;
            } else {
                // The first label past the last runner is cleared, then the walk stops.
                EXPECT_EQ(label.text, i == c.runners ? "" : "stale") << "label " << i;
            }
        }
        for (int i = c.labels; i < c.runners; ++i)
            EXPECT_EQ(s.race.runners[static_cast<size_t>(i)].controller->NameLabel, nullptr)
                << "runner " << i << " has no label";

        stale();
        s.hud->ClosePlayNameLabel();
        // Closing clears one label more than there are runners, just as showing does: with 1
        // runner, labels 0 and 1 become empty and label 2 keeps its marker. With 5 runners and 3
        // labels the walk ends at the last label.
        for (int i = 0; i < c.labels; ++i)
            EXPECT_EQ(labels[static_cast<size_t>(i)]->text, i <= c.runners ? "" : "stale")
                << "label " << i;
        for (const Runner& runner : s.race.runners) EXPECT_FALSE(runner.controller->isShowName);
    }
}

// One way of leaving the results without a video. The button is held by name because the cases are
// created before any scene, and so before any button, exists.
struct PayoutCase {
    const char* name;
    GuanQiaType kind;
    bool boxFollows;
    const char* button;
    int raceGold;
    int paid;
    friend void PrintTo(const PayoutCase& c, std::ostream* os) { *os << c.name; }
};

class RunnerUIControllerPayoutTest : public RunnerUIControllerTest,
                                     public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(RunnerUIControllerPayoutTest, ResultsButtonPaysThenGoesOn) {
    const PayoutCase& c = GetParam();
    GameData::SetGold(100);
    HudScene s;
    s.Start();
    RunnerUIController& hud = *s.hud;
    RunnerGameController& game = *s.race.game;
    s.race.loader->nowGuanQiaType = c.kind;
    s.Click(hud.StartBtn);
    // The race results are filled in after the start click and before the results open, so the
    // payout works on these values whatever the start did to them.
    game.GuanqiaGoldNum = c.raceGold;
    game.isShowBoxUI = c.boxFollows;
    game.RankList.push_back(s.race.runners[0].controller);
    // Hides the race buttons as the podium does, so a visible start button at the end can only
    // come from the replay path.
    hud.CloseAllBtn();
    s.rank->OpenOutGame();

    const engine::Button* button =
        std::string(c.button) == "ReceiveBtn" ? hud.ReceiveBtn.get() : hud.GoldThanksBtn.get();
    s.Click(*button->gameObject());
    // The saved total and its label are checked separately, since either could be updated without
    // the other. Collecting 50 gives 150 in both places, and declining on a gold level leaves 100
    // despite the 12 picked up.
    EXPECT_EQ(GameData::Gold(), 100 + c.paid);
    EXPECT_EQ(s.coin->coinText->text, std::to_string(100 + c.paid));
    EXPECT_FALSE(s.Shown(s.rank->OutGame)) << "the results close, so nothing pays twice";
    // With a box to follow, the click leads to the box panel and the replay path waits: the
    // ranking keeps its runner, and the ready panel and start button stay hidden.
    EXPECT_EQ(s.Shown(s.rank->BoxGO), c.boxFollows);
    // Going on without the box is the replay path: next race prepared, ready panel shown.
    EXPECT_EQ(game.RankList.empty(), !c.boxFollows);
    EXPECT_EQ(s.Shown(s.rank->ReadyGame), !c.boxFollows);
    EXPECT_EQ(s.Shown(hud.StartBtn), !c.boxFollows);
}

INSTANTIATE_TEST_SUITE_P(
    Results, RunnerUIControllerPayoutTest,
    ::testing::Values(
        PayoutCase{"CollectNormal", GuanQiaType::Normal_Type, false, "ReceiveBtn", 50, 50},
        PayoutCase{"CollectBeforeTheBox", GuanQiaType::Normal_Type, true, "ReceiveBtn", 50, 50},
        // The picked-up coins were paid during the race; declining adds nothing.
        PayoutCase{"DeclineGold", GuanQiaType::Gold_Type, false, "GoldThanksBtn", 12, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerUIControllerTest, NoVideoReadyShowsTheMessageReloadsAndPaysNothing) {
    GameData::SetGold(100);
    HudScene s;
    s.Start();
    s.race.game->GuanqiaGoldNum = 50;
    s.rank->OpenOutGame();
    auto spent = std::make_shared<ReadyVideo>();
    // One recorded show makes the slot refuse, so the list is not empty but has nothing to offer.
    // That is what lets the later emptiness check prove a rebuild.
    spent->shows = 1;
    AllAdSDKCommonTools::allAdRVItems() = {spent};
    s.Click(s.hud->SurfBtn);
    EXPECT_TRUE(s.Shown(s.rank->MessageInfo));
    EXPECT_TRUE(s.Shown(s.rank->OutGame)) << "the player stays on the results";
    EXPECT_TRUE(AllAdSDKCommonTools::allAdRVItems().empty()) << "the rewarded list was rebuilt";
    EXPECT_EQ(GameData::Gold(), 100);

    s.Click(s.hud->CloseMessageBtn);
    EXPECT_FALSE(s.Shown(s.rank->MessageInfo));
    // The panel is also opened directly, which shows that the close button did not leave it unable
    // to open again.
    s.hud->ShowMessage(true);
    EXPECT_TRUE(s.Shown(s.rank->MessageInfo));
}

struct VideoCase {
    const char* name;
    GuanQiaType kind;
    int raceGold;
    int paid;
    friend void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }
};

class RunnerUIControllerVideoTest : public RunnerUIControllerTest,
                                    public ::testing::WithParamInterface<VideoCase> {};

// Two videos run in one scene, the first asked for by another requester. If the HUD paid on any
// completed video, the first would already raise the total above 100.
TEST_P(RunnerUIControllerVideoTest, CompletedVideoPaysTheBonusForItsOwnRequestOnly) {
    const VideoCase& c = GetParam();
    GameData::SetGold(100);
    HudScene s;
    s.Start();
    s.race.loader->nowGuanQiaType = c.kind;
    s.race.game->GuanqiaGoldNum = c.raceGold;
    s.rank->OpenOutGame();
    s.rank->MessageInfo->SetActive(true);  // left open by an earlier try
    const auto box = std::make_shared<ReadyVideo>();
    AllAdSDKCommonTools::allAdRVItems() = {box};

    // A video the treasure box asked for pays no race gold here.
    AllAdSDKCommonTools::ShowRewardedVideo("BoxUI");
    AllAdSDKCommonTools::NotifyUserEarnedReward(*box);
    EXPECT_EQ(GameData::Gold(), 100);
    EXPECT_TRUE(s.Shown(s.rank->OutGame));

    // The first slot is used up by its own show, so the HUD's request needs a fresh one.
    const auto ours = std::make_shared<ReadyVideo>();
    AllAdSDKCommonTools::allAdRVItems() = {ours};
    const bool gold = c.kind == GuanQiaType::Gold_Type;
    s.Click(gold ? s.hud->GoldDoubleBtn : s.hud->SurfBtn);
    EXPECT_EQ(ours->shows, 1);
    EXPECT_EQ(GameData::Gold(), 100) << "nothing is paid before the video closes";
    AllAdSDKCommonTools::NotifyUserEarnedReward(*ours);
    // A normal level pays its 50 race gold twice, 100 + 100 = 200. A gold level pays its 12 once,
    // giving 112, because that amount was already paid during the race.
    EXPECT_EQ(GameData::Gold(), 100 + c.paid);
    EXPECT_FALSE(s.Shown(s.rank->MessageInfo));
    EXPECT_TRUE(s.Shown(s.rank->ReadyGame)) << "then the replay path";
    EXPECT_TRUE(s.Shown(s.hud->StartBtn));
}

TEST_F(RunnerUIControllerTest, AVideoPaysWhatTheResultsShowedWhenItWasAskedFor) {
    GameData::SetGold(100);
    HudScene s;
    s.Start();
    s.race.loader->nowGuanQiaType = GuanQiaType::Normal_Type;
    s.race.game->GuanqiaGoldNum = 50;
    s.rank->OpenOutGame();
    const auto video = std::make_shared<ReadyVideo>();
    AllAdSDKCommonTools::allAdRVItems() = {video};
    s.Click(s.hud->SurfBtn);
    // The next level's kind and the reset race gold must not change the payout.
    s.race.loader->nowGuanQiaType = GuanQiaType::Gold_Type;
    s.race.game->GuanqiaGoldNum = 0;
    AllAdSDKCommonTools::NotifyUserEarnedReward(*video);
    // 100 + 2 * 50 = 200, fixed when the video was asked for. Had the kind and race gold been read
    // at the close, the changed values would have paid nothing and left 100.
    EXPECT_EQ(GameData::Gold(), 200);
}

// How the results are left while their video is still on screen.
struct LeaveCase {
    const char* name;
    GuanQiaType kind;
    const char* askButton;
    const char* leaveButton;
    int paidByLeaving;
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

class RunnerUIControllerLeaveTest : public RunnerUIControllerTest,
                                    public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(RunnerUIControllerLeaveTest, ResultsLeftBeforeTheirVideoClosesWithdrawTheRequest) {
    const LeaveCase& c = GetParam();
    GameData::SetGold(100);
    HudScene s;
    s.Start();
    RunnerUIController& hud = *s.hud;
    s.race.loader->nowGuanQiaType = c.kind;
    s.race.game->GuanqiaGoldNum = 50;
    s.rank->OpenOutGame();
    const auto video = std::make_shared<ReadyVideo>();
    AllAdSDKCommonTools::allAdRVItems() = {video};
    // Turns the names in a case into this scene's buttons. Any name other than the first three
    // yields GoldThanksBtn, so a new case with another button needs a line here.
    const auto button = [&hud](std::string_view name) -> engine::Button& {
        if (name == "SurfBtn") return *hud.SurfBtn;
        if (name == "GoldDoubleBtn") return *hud.GoldDoubleBtn;
        if (name == "ReceiveBtn") return *hud.ReceiveBtn;
        return *hud.GoldThanksBtn;
    };
    s.Click(*button(c.askButton).gameObject());
    // Stops the test if no video was shown, since the later checks that nothing more is paid would
    // then pass without a request to withdraw.
    ASSERT_EQ(video->shows, 1);
    s.Click(*button(c.leaveButton).gameObject());
    EXPECT_EQ(GameData::Gold(), 100 + c.paidByLeaving);
    s.Click(hud.StartBtn);  // the next race starts before the video closes

    AllAdSDKCommonTools::NotifyUserEarnedReward(*video);
    // Collecting leaves 150, where a request still alive would add the doubled 50 and reach 250.
    // Declining on a gold level leaves 100, where it would reach 150.
    EXPECT_EQ(GameData::Gold(), 100 + c.paidByLeaving) << "a withdrawn request pays nothing";
    EXPECT_TRUE(s.Shown(s.rank->InGame)) << "nor does it leave the race for the replay";
    EXPECT_FALSE(s.Shown(s.rank->ReadyGame));
    EXPECT_FALSE(s.Shown(hud.StartBtn));
}

INSTANTIATE_TEST_SUITE_P(Results, RunnerUIControllerLeaveTest,
                         ::testing::Values(LeaveCase{"Collected", GuanQiaType::Normal_Type,
                                                     "SurfBtn", "ReceiveBtn", 50},
                                           LeaveCase{"GoldDeclined", GuanQiaType::Gold_Type,
                                                     "GoldDoubleBtn", "GoldThanksBtn", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Results, RunnerUIControllerVideoTest,
    ::testing::Values(VideoCase{"NormalDoubles", GuanQiaType::Normal_Type, 50, 100},
                      // The pick-ups were paid during the race: once more doubles them.
                      VideoCase{"GoldPaysThePickUpsAgain", GuanQiaType::Gold_Type, 12, 12}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
