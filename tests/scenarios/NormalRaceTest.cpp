// A normal race on the real scene, won or lost, through its results to the replay:
// the results show the win or the loss group, and the replay keeps the NPC runners
// and the layout after a loss, and brings new ones and the next level after a win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "flow/RunnerGameController.h"
#include "flow/RunnerLoadController.h"
#include "race/RankCheckPoint.h"
#include "tests/scenarios/LiveRace.h"
#include "ui/RunnerUIController.h"

namespace {

// The NPC runners' scene objects, in race order.
std::vector<const engine::GameObject*> Npcs() {
    std::vector<const engine::GameObject*> npcs;
    for (const auto& runner : RunnerGameController::Instance->PlayerList)
        if (runner && runner->PlayerType == PlayerType::Npc) npcs.push_back(runner->gameObject());
    return npcs;
}

bool Contains(const nlohmann::json& list, const std::string& name) {
    for (const auto& entry : list)
        if (entry == name) return true;
    return false;
}

TEST(NormalRaceTest, ResultsShowTheOutcomeAndTheReplayKeepsTheNpcsOnlyAfterALoss) {
    for (const std::string strategy : {"never", "perfect"}) {
        SCOPED_TRACE("bot " + strategy);
        LiveRace race;
        ASSERT_TRUE(race.Run(
            "prefs set Level int 1\nprefs set FirstGame int 1\nprefs set Gold int 20\nrestart\n"
            "bot " +
            strategy + "\nclick StartBtn\nuntil results 120"));
        const std::vector<const engine::GameObject*> before = Npcs();
        ASSERT_FALSE(before.empty());
        const engine::GameObject* layout = RunnerLoadController::Instance->nowLevelGo.get();

        const nlohmann::json results = race.State();
        ASSERT_FALSE(results["ranking"].empty());
        const bool won = results["ranking"][0]["name"] == LiveRace::Player()->MyselfName;
        EXPECT_TRUE(strategy != "never" || !won) << "a runner that never jumps cannot win";
        EXPECT_EQ(Contains(results["panels"], "WinButton"), won);
        EXPECT_EQ(Contains(results["panels"], "ReplayButton"), !won);
        EXPECT_EQ(LiveRace::Shown(RunnerUIController::Instance->SuccessPartical.get()), won);
        EXPECT_EQ(results["prefs"]["Level"], won ? 2 : 1);

        ASSERT_TRUE(race.Run("click ReplayBtn\nuntil ready 30"));
        const std::vector<const engine::GameObject*> after = Npcs();
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i] == before[i], !won) << "NPC " << i;
        EXPECT_EQ(RunnerLoadController::Instance->nowLevelGo.get() == layout, !won);
        const nlohmann::json ready = race.State();
        EXPECT_EQ(ready["prefs"]["Gold"], 20) << "the replay button pays nothing";
        EXPECT_FALSE(LiveRace::Shown(RunnerUIController::Instance->SuccessPartical.get()));
    }
}

// What the live place and the crown did in one race, before any runner finished.
struct LivePlace {
    int best = 0;  // the best place shown, 0 for none
    bool crowned = false;
};

LivePlace WatchLivePlace(LiveRace& race) {
    LivePlace seen;
    EXPECT_TRUE(race.Watch(120 * 60, [&] {
        const RunnerGameController& game = *RunnerGameController::Instance;
        if (game.GameStart && game.ArriveTheEndNum == 0) {
            const int place = LiveRace::RankPicture();
            if (place > 0 && (seen.best == 0 || place < seen.best)) seen.best = place;
            seen.crowned = seen.crowned || (game.Crown && game.Crown->activeSelf());
        }
        return LiveRace::Holds("results");
    }));
    return seen;
}

// Every checkpoint of the loaded layout has counted each runner once since the start.
void ExpectEachRunnerCountedOnce() {
    const RunnerGameController& game = *RunnerGameController::Instance;
    const auto checkPoints =
        RunnerLoadController::Instance->nowLevelGo->GetComponentsInChildren<RankCheckPoint>(true);
    ASSERT_FALSE(checkPoints.empty());
    for (const RankCheckPoint* checkPoint : checkPoints)
        EXPECT_EQ(checkPoint->RankNum, game.PlayerNum) << checkPoint->gameObject()->name();
}

TEST(NormalRaceTest, AReplayedLevelShowsTheLivePlaceAndTheCrownAgain) {
    LiveRace race(8);  // a seed whose replay the perfect bot wins
    ASSERT_TRUE(race.Run(
        "prefs set Level int 2\nprefs set FirstGame int 1\nrestart\nbot never\nclick StartBtn"));
    const LivePlace lost = WatchLivePlace(race);
    EXPECT_GT(lost.best, 0);
    EXPECT_TRUE(lost.crowned);
    const nlohmann::json results = race.State();
    ASSERT_EQ(results["prefs"]["Level"], 2) << "the level is lost, so it is replayed";
    ExpectEachRunnerCountedOnce();

    ASSERT_TRUE(race.Run("click ReplayBtn\nuntil ready 30\nbot perfect\nclick StartBtn"));
    const LivePlace replay = WatchLivePlace(race);
    ASSERT_EQ(race.State()["ranking"][0]["name"], LiveRace::Player()->MyselfName);
    EXPECT_EQ(replay.best, 1) << "the winner leads at the checkpoints of the replay";
    EXPECT_TRUE(replay.crowned);
    ExpectEachRunnerCountedOnce();
}

}  // namespace
