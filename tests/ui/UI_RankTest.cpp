/*
 * Checks which panels, buttons and texts UI_Rank shows, by driving it inside a complete HudScene.
 * A test starts the scene first, then sets the level type, outcome or runner times, calls one
 * operation and reads the widgets back. The two tables hold one row per case: SwitchCase covers
 * the visibility of the panels, ResultsCase the content of the results form. The remaining tests
 * cover the ranking table and the race clock, mainly how times round to three decimals.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "tests/ui/HudScene.h"

namespace {

// Each test begins with FreshLaunch and ends by unbinding the preferences, so that no later test
// reaches this one's store.
class UI_RankTest : public ::testing::Test {
  protected:
    void SetUp() override { FreshLaunch(); }
    void TearDown() override { engine::PlayerPrefs::Bind(nullptr); }
};

// The state expected of a panel after an operation. Kept means whatever it was before, so it can
// only be checked against a known starting state.
enum class After { Shown, Hidden, Kept };

// The panels, in this order, as every switching row lists them.
constexpr size_t kPanels = 7;
std::array<engine::GameObject*, kPanels> PanelsOf(const UI_Rank& rank) {
    return {rank.ReadyGame.get(),     rank.InGame.get(),      rank.OutGame.get(),
            rank.NormalJiesuan.get(), rank.GoldJiesuan.get(), rank.MessageInfo.get(),
            rank.BoxGO.get()};
}

// One operation under one level type. PrintTo makes a failing row print its name, since the
// std::function member has no readable form.
struct SwitchCase {
    const char* name;
    GuanQiaType kind;
    std::function<void(UI_Rank&)> act;
    std::array<After, kPanels> after;  // ReadyGame, InGame, OutGame, Normal, Gold, Message, box
    friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }
};

class UI_RankSwitchTest : public UI_RankTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(UI_RankSwitchTest, EachOperationShowsHidesOrKeepsEveryPanel) {
    const SwitchCase& c = GetParam();
    // Both starting states are needed to tell Kept from the other two: a panel that is always
    // shown and one that is left alone look the same if every panel starts shown.
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before ? "all shown before" : "all hidden before");
        HudScene s;
        s.Start();
        s.race.loader->nowGuanQiaType = c.kind;
        const auto panels = PanelsOf(*s.rank);
        // Must come after Start, because the HUD's own Start calls CloseAll and would overwrite
        // the prepared states.
        for (engine::GameObject* panel : panels) panel->SetActive(before);
        c.act(*s.rank);
        for (size_t i = 0; i < kPanels; ++i) {
            // For CloseAll, the normal form is Kept, so it must read true in the first pass and
            // false in the second; ReadyGame is Shown and must read true in both.
            const bool expected = c.after[i] == After::Kept ? before : c.after[i] == After::Shown;
            // activeSelf reads the panel's own flag, so a hidden parent cannot change the answer.
            EXPECT_EQ(panels[i]->activeSelf(), expected) << panels[i]->name();
        }
    }
}

using A = After;
// OpenOutGame has two rows because the level type picks the form: a normal level shows
// NormalJiesuan and hides GoldJiesuan, a gold level does the reverse. The other operations are
// listed under the normal type only.
INSTANTIATE_TEST_SUITE_P(
    Operations, UI_RankSwitchTest,
    ::testing::Values(
        SwitchCase{"CloseAll",
                   GuanQiaType::Normal_Type,
                   [](UI_Rank& r) { r.CloseAll(); },
                   {A::Shown, A::Hidden, A::Hidden, A::Kept, A::Hidden, A::Hidden, A::Kept}},
        SwitchCase{"OpenInGame",
                   GuanQiaType::Normal_Type,
                   [](UI_Rank& r) { r.OpenInGame(); },
                   {A::Hidden, A::Shown, A::Hidden, A::Kept, A::Hidden, A::Hidden, A::Kept}},
        SwitchCase{"OpenOutGameNormal",
                   GuanQiaType::Normal_Type,
                   [](UI_Rank& r) { r.OpenOutGame(); },
                   {A::Kept, A::Hidden, A::Shown, A::Shown, A::Hidden, A::Kept, A::Kept}},
        SwitchCase{"OpenOutGameGold",
                   GuanQiaType::Gold_Type,
                   [](UI_Rank& r) { r.OpenOutGame(); },
                   {A::Kept, A::Hidden, A::Shown, A::Hidden, A::Shown, A::Kept, A::Kept}},
        SwitchCase{"ShowBoxUI",
                   GuanQiaType::Normal_Type,
                   [](UI_Rank& r) { r.ShowBoxUI(); },
                   {A::Kept, A::Kept, A::Hidden, A::Kept, A::Kept, A::Kept, A::Shown}}),
    [](const auto& info) { return std::string(info.param.name); });

// One finished race and the results form it must produce. normalForm also decides how winGroup and
// lossGroup are read: as the expected state on the normal form, as the opposite of it on the gold
// form.
struct ResultsCase {
    const char* name;
    GuanQiaType kind;
    bool won;
    int goldPickedUp;
    bool normalForm;
    bool winGroup, lossGroup;  // meaningful on the normal form only
    bool success;
    const char* goldText;
    friend void PrintTo(const ResultsCase& c, std::ostream* os) { *os << c.name; }
};

class UI_RankResultsTest : public UI_RankTest, public ::testing::WithParamInterface<ResultsCase> {};

TEST_P(UI_RankResultsTest, OpenOutGameShowsTheFormOfTheLevelAndItsOutcome) {
    const ResultsCase& c = GetParam();
    HudScene s;
    s.Start();
    UI_Rank& rank = *s.rank;
    s.race.loader->nowGuanQiaType = c.kind;
    s.race.game->isFirst = c.won;
    s.race.game->GuanqiaGoldNum = c.goldPickedUp;
    // A marker that no real amount can equal: the normal rows expect it back, which proves that
    // OpenOutGame writes GoldNum on gold levels only.
    rank.GoldNum->text = "stale";
    // The groups start opposite to the normal form's answer; the gold form leaves them.
    rank.WinButton->SetActive(!c.winGroup);
    rank.ReplayButton->SetActive(!c.lossGroup);
    rank.OpenOutGame();

    EXPECT_TRUE(s.Shown(rank.OutGame));
    EXPECT_EQ(rank.NormalJiesuan->activeSelf(), c.normalForm);
    EXPECT_EQ(rank.GoldJiesuan->activeSelf(), !c.normalForm);
    // In GoldTwelveCoins winGroup is true, so WinButton starts hidden and must still be hidden; in
    // NormalWon it also starts hidden but must end up shown.
    EXPECT_EQ(rank.WinButton->activeSelf(), c.normalForm ? c.winGroup : !c.winGroup);
    EXPECT_EQ(rank.ReplayButton->activeSelf(), c.normalForm ? c.lossGroup : !c.lossGroup);
    EXPECT_EQ(s.Shown(s.hud->SuccessPartical), c.success);
    EXPECT_EQ(rank.GoldNum->text, c.goldText);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, UI_RankResultsTest,
    ::testing::Values(
        ResultsCase{"NormalWon", GuanQiaType::Normal_Type, true, 0, true, true, false, true,
                    "stale"},
        ResultsCase{"NormalLost", GuanQiaType::Normal_Type, false, 0, true, false, true, false,
                    "stale"},
        // A gold race has one runner, so the player always comes first: no success effect.
        ResultsCase{"GoldNothingPickedUp", GuanQiaType::Gold_Type, true, 0, false, true, true,
                    false, "0"},
        ResultsCase{"GoldTwelveCoins", GuanQiaType::Gold_Type, true, 12, false, true, true, false,
                    "12"}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses fewer runners than rows, so that the test also covers what happens to a row without a
// runner. In a row, child 0 is the place, 1 the name, 2 the flag and 3 the time.
TEST_F(UI_RankTest, RankingRowsShowPlaceNameHiddenFlagAndTimeInArrivalOrder) {
    HudScene s;  // five runners, six rows
    s.Start();
    const engine::Transform& table = *s.rank->RankList->transform();
    const auto cell = [&](int row, int child) {
        return table.GetChild(row)->GetChild(child)->gameObject();
    };
    const auto text = [&](int row, int child) {
        return cell(row, child)->GetComponent<engine::Text>()->text;
    };
    // Fills the sixth row beforehand; finding the same text afterwards shows that ShowRankList
    // leaves surplus rows alone.
    for (int child : {0, 1, 3}) cell(5, child)->GetComponent<engine::Text>()->text = "earlier";

    // Times are rounded, not cut: 9.9996 carries over to 10.000 and 12.3456 becomes 12.346. They
    // are also unsorted, so a list sorted by time would fail.
    const float times[] = {9.9996f, 10.5f, 12.3456f, 0.0f, 61.0f};
    const char* shown[] = {"10.000", "10.500", "12.346", "0.000", "61.000"};
    std::vector<engine::Ref<PlayerController>> arrivals;
    for (int i = 4; i >= 0; --i) {  // arrival order differs from PlayerList order
        PlayerController& runner = *s.race.runners[static_cast<size_t>(i)].controller;
        runner.Nationality = std::make_shared<engine::Sprite>("Flag" + std::to_string(i));
        arrivals.push_back(&runner);
    }
    // Times follow arrival position, not runner index: runner 4 arrives first and gets 9.9996.
    for (size_t i = 0; i < arrivals.size(); ++i) arrivals[i]->RankTime = times[i];
    s.rank->ShowRankList(arrivals);

    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const PlayerController& runner = *arrivals[static_cast<size_t>(row)];
        EXPECT_EQ(text(row, 0), std::to_string(row + 1));
        EXPECT_EQ(text(row, 1), runner.MyselfName);
        EXPECT_EQ(cell(row, 2)->GetComponent<engine::Image>()->sprite, runner.Nationality);
        EXPECT_FALSE(cell(row, 2)->activeSelf()) << "the flag is set, then hidden";
        EXPECT_EQ(text(row, 3), shown[row]);
    }
    for (int child : {0, 1, 3}) EXPECT_EQ(text(5, child), "earlier") << "row past the runners";
}

TEST_F(UI_RankTest, RaceTimeReadsWithThreeDecimals) {
    struct Case {
        float seconds;
        const char* shown;
    };
    HudScene s(HudScene::Options{.runners = 1});
    s.Start();
    // 9.9996 rounds up into another digit and 27.4321 rounds down, while 0 and 3.5 show that
    // trailing zeros are kept.
    for (const Case c : {Case{0, "0.000"}, Case{9.9996f, "10.000"}, Case{27.4321f, "27.432"},
                         Case{3.5f, "3.500"}}) {
        s.rank->ShowCurrentTime(c.seconds);
        EXPECT_EQ(s.rank->CurrentTimeText->text, c.shown) << c.seconds;
    }
}

}  // namespace
