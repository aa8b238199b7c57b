// The podium's celebration in the real race scene: the confetti bursts once when the
// winner is put on the top block, then stops and clears before the results.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "flow/PodiumCelebration.h"
#include "tests/scenarios/LiveRace.h"

namespace {

// An object with no emitters gives false for either value of `playing`, so neither check below can
// pass on an empty effect. A mix of playing and stopped emitters also gives false both ways, which
// makes the two calls more than negations of each other.
bool AllPlaying(const engine::GameObject& burst, bool playing) {
    const auto emitters = burst.GetComponentsInChildren<engine::ParticleSystem>(true);
    if (emitters.empty()) return false;
    for (const engine::ParticleSystem* emitter : emitters)
        if (emitter->isPlaying() != playing) return false;
    return true;
}

TEST(PodiumScenarioTest, ConfettiBurstsOnceTheWinnerStandsOnTheTopBlockThenClears) {
    LiveRace race;
    ASSERT_TRUE(race.Run("prefs set Level int 2\nrestart\nbot perfect\nclick StartBtn"));
    engine::World& world = RunnerGameController::Instance->gameObject()->world();
    const engine::GameObject* podium = world.Find("Podium");
    ASSERT_TRUE(podium);
    const auto* celebration = podium->GetComponent<PodiumCelebration>();
    ASSERT_TRUE(celebration && celebration->Confetti);
    const engine::GameObject& confetti = *celebration->Confetti;
    ASSERT_TRUE(race.Run("until race_over"));
    EXPECT_FALSE(confetti.activeInHierarchy()) << "no confetti before the podium";

    // Watching ends on the first frame that shows the confetti, so the distance check below
    // measures the winner at the moment of the burst and not somewhere later in the celebration.
    ASSERT_TRUE(race.Watch(120, [&] { return confetti.activeInHierarchy(); }))
        << "the confetti never burst";
    const RunnerGameController& game = *RunnerGameController::Instance;
    ASSERT_FALSE(game.RankList.empty());
    EXPECT_LT(glm::distance(game.RankList.front()->transform()->position(), celebration->winnerPos),
              0.05f)
        << "it bursts when the winner stands on the top block";
    EXPECT_TRUE(AllPlaying(confetti, true));

    const auto seconds = [](float s) { return "wait " + std::to_string(s); };
    // The 0.1 s margin carries over into the second wait: (kBurstSeconds + 0.1) + (kShownSeconds -
    // kBurstSeconds) = kShownSeconds + 0.1. Each check therefore falls just after its limit, as
    // long as nothing between the two waits lets game time run.
    ASSERT_TRUE(race.Run(seconds(PodiumCelebration::kBurstSeconds + 0.1f)));
    EXPECT_TRUE(confetti.activeInHierarchy()) << "its last pieces still fall";
    EXPECT_TRUE(AllPlaying(confetti, false)) << "a burst, not a shower";
    ASSERT_TRUE(
        race.Run(seconds(PodiumCelebration::kShownSeconds - PodiumCelebration::kBurstSeconds)));
    EXPECT_FALSE(confetti.activeInHierarchy()) << "cleared away";
    EXPECT_TRUE(race.Run("until results")) << "the results still open";
}

}  // namespace
