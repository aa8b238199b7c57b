// A normal race on the real scene, won or lost, through its results to the replay:
// the results show the win or the loss group, and the replay keeps the NPC runners
// and the layout after a loss, and brings new ones and the next level after a win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "flow/RunnerGameController.h"
#include "flow/RunnerLoadController.h"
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

}  // namespace
