// NPC jumps: the skill that bounds the delay (JudeIQ) and the jump timer that a jump
// checkpoint starts (NpcJumpDely).
#include <gtest/gtest.h>

#include <algorithm>

#include "race/CheckPiont.h"
#include "tests/race/JumpScene.h"

namespace {

class NpcJumpTest : public JumpTest {};

// Leaves the stream at a seed whose next two delays both outlast `atLeast`, so that
// neither timer ends before both have started.
void SeedBothDelaysLongerThan(float atLeast, float longest) {
    // Needs `atLeast` below `longest`, or the search never ends. With 0.1 and 0.5 about 0.8 * 0.8
    // = 64% of seeds qualify, so it is short.
    for (uint32_t seed = 0;; ++seed) {
        engine::Random::InitState(seed);
        const float first = engine::Random::Range(0.0f, longest);
        if (first > atLeast && engine::Random::Range(0.0f, longest) > atLeast) {
            // Rewinds the stream, so that the timers draw the same two values just tested. That
            // holds only if nothing else draws in between.
            engine::Random::InitState(seed);
            return;
        }
    }
}

TEST_F(NpcJumpTest, SkillBoundsTheJumpDelay) {
    struct Case {
        GameType race;
        int iq;
        int iqAfter;
        float longestDelay;
    };
    // The pairs 4 and 5, 7 and 8 sit on either side of the steps from 0.5 to 0.3 and from 0.3 to
    // 0.1. A guided race puts the skill down to 1, so even IQ 9 gets the longest delay.
    const Case cases[] = {
        {GameType::NORMAL_TYPE, 1, 1, 0.5f}, {GameType::NORMAL_TYPE, 4, 4, 0.5f},
        {GameType::NORMAL_TYPE, 5, 5, 0.3f}, {GameType::NORMAL_TYPE, 7, 7, 0.3f},
        {GameType::NORMAL_TYPE, 8, 8, 0.1f}, {GameType::NORMAL_TYPE, 10, 10, 0.1f},
        {GameType::GUIDE_TYPE, 9, 1, 0.5f},  {GameType::GUIDE_TYPE, 1, 1, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "IQ " << c.iq << " guided " << (c.race == GameType::GUIDE_TYPE));
        JumpScene scene(2);
        scene.loader.nowGameType = c.race;
        for (const Runner& runner : scene.runners) {
            runner.controller->IQ = c.iq;
            runner.controller->JudeIQ();
            EXPECT_EQ(runner.controller->IQ, c.iqAfter);
            EXPECT_EQ(runner.controller->IQJumpTime, c.longestDelay);
        }
    }
}

TEST_F(NpcJumpTest, TheDelayIsDrawnUpToTheLongestDelay) {
    for (const float longest : {0.5f, 0.3f, 0.1f}) {
        SCOPED_TRACE(longest);
        // Both start at the far end of the range, so the first wait replaces them.
        float shortest = longest;
        float longestSeen = 0.0f;
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            // The race stays stopped, so the request waits in IsJump.
            JumpScene scene(2);
            scene.StartScene();
            PlayerController& npc = scene.pc(1);
            npc.IQJumpTime = longest;
            // Seeded right before the call, so that the delay depends on the seed and not on draws
            // made while the scene was set up.
            engine::Random::InitState(seed);
            const double start = engine::Time::time();
            npc.NPCJump();
            EXPECT_FALSE(npc.IsJump) << "not before its wait";
            ASSERT_TRUE(scene.StepUntil([&] { return npc.IsJump; }, 1.0f));
            const float waited = static_cast<float>(engine::Time::time() - start);
            // The wait is noticed at a step's end, so a 0.5 s delay may read as up to 0.52 s.
            EXPECT_LE(waited, longest + kStep);
            shortest = std::min(shortest, waited);
            longestSeen = std::max(longestSeen, waited);
        }
        // Spread over the range, not one fixed wait.
        EXPECT_LT(shortest, longest / 2 + kStep);
        EXPECT_GT(longestSeen, longest / 2);
    }
}

TEST_F(NpcJumpTest, TheFirstOfTwoTimersToEndRequestsTheJumpAndCancelsTheOther) {
    JumpScene scene(2);
    const float npcLane = kLaneWidth;
    scene.Add<CheckPiont>("CheckPiont", 0.8f, kLaneOnly, npcLane);
    scene.Add<CheckPiont>("CheckPiont", 1.2f, kLaneOnly, npcLane);
    scene.StartRace();
    PlayerController& npc = scene.pc(1);
    npc.IQJumpTime = 0.5f;
    SeedBothDelaysLongerThan(0.1f, npc.IQJumpTime);
    // Stops the race, so that the push alone moves the NPC and both timers start in the same step.
    scene.game->GameStart = false;
    scene.Push(scene.runners[1], 1.5f);  // through both checkpoints in one physics step
    ASSERT_EQ(scene.world.coroutines().Count(npc, "NpcJumpDely"), 2);

    scene.game->GameStart = true;
    ASSERT_TRUE(scene.StepUntil([&] { return npc.IsJump; }, 1.0f));
    // A timer left over would request a second jump later on.
    EXPECT_EQ(scene.world.coroutines().Count(npc, "NpcJumpDely"), 0);

    int takeOffs = 0;
    PlayerStates last = npc.CurrentState;
    // The condition is never true, so this runs the full 2.5 s, long enough for the other delay of
    // at most 0.5 s to show up as a second take-off.
    scene.StepUntil(
        [&] {
            if (last == PlayerStates::Run && npc.CurrentState == PlayerStates::Jump) ++takeOffs;
            last = npc.CurrentState;
            return false;
        },
        2.5f);
    EXPECT_EQ(takeOffs, 1);
    EXPECT_EQ(scene.TipShown(), static_cast<int>(JumpTips::None)) << "NPCs get no tip";
}

}  // namespace
