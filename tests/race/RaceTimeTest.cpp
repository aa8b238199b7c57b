// The player's race time on the in-race panel, written on every running step.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/race/JumpScene.h"
#include "ui/UI_Rank.h"

namespace {

class RaceTimeTest : public JumpTest {};

TEST_F(RaceTimeTest, ThePanelShowsThePlayersTimeOnly) {
    JumpScene scene(2);
    auto* rank = scene.world.CreateGameObject("UI_Rank")->AddComponent<UI_Rank>();
    rank->CurrentTimeText = scene.world.CreateGameObject("Time")->AddComponent<engine::Text>();
    scene.hud->UI_Rank = rank;
    scene.StartRace();
    for (const Runner& runner : scene.runners) runner.controller->isCoutTime = true;
    scene.pc(1).RankTime = 100.0f;  // an NPC's time must never reach the panel

    scene.Step(30);
    EXPECT_NEAR(scene.pc(0).RankTime, 30 * kStep, 1e-4f);
    EXPECT_EQ(rank->CurrentTimeText->text, UI_Rank::FormatTime(scene.pc(0).RankTime));
}

}  // namespace
