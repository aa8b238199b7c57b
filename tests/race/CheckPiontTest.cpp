/*
 * Pushes runners past an entry and an exit checkpoint around a hurdle and watches the flags on
 * their controllers. For the player's runner the pair switches isEnterJumpRegion on and off; for
 * an NPC the entry starts a timer that ends in IsJump, and the zone flag is left alone.
 */
#include <gtest/gtest.h>

#include "race/CheckPiont.h"
#include "race/CheckPiontOut.h"
#include "tests/race/TrackScene.h"

namespace {

class CheckPiontTest : public TrackTest {};

TEST_F(CheckPiontTest, ThePlayersRunnerIsInTheJumpZoneBetweenTheTwoCheckpoints) {
    struct Case {
        const char* name;
        PlayerType type;
        const char* tag;
        bool inZone;
        bool afterExit;
    };
    // Entry depends on the tag containing "Player", so "PlayerBody" counts and "Body" does not.
    const Case cases[] = {
        {"player's runner", PlayerType::Player, "Player", true, false},
        {"tag containing Player", PlayerType::Player, "PlayerBody", true, false},
        // Enters like the player's runner, but only the player's runner is let out.
        {"unassigned runner", PlayerType::Non, "Player", true, true},
        {"tag without Player", PlayerType::Player, "Body", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackScene scene(1);
        scene.Add<CheckPiont>("CheckPiont", 1);
        scene.Add<CheckPiontOut>("CheckPiontOut", 3);
        scene.StartScene();
        const Runner& runner = scene.runners[0];
        // Set after scene start, so the case's type and tag are in force when the runner reaches
        // the entry.
        runner.controller->PlayerType = c.type;
        runner.object()->SetTag(c.tag);
        // With checkpoints at 1 and 3 and pushes of 1, the first push enters, the second stays
        // between them and the third passes the exit.
        scene.Push(runner, 1.0f);
        EXPECT_EQ(runner.controller->isEnterJumpRegion, c.inZone);
        scene.Push(runner, 1.0f);
        EXPECT_EQ(runner.controller->isEnterJumpRegion, c.inZone) << "still in the zone";
        scene.Push(runner, 1.0f);
        EXPECT_EQ(runner.controller->isEnterJumpRegion, c.afterExit) << "behind the hurdle";
        EXPECT_FALSE(runner.controller->IsJump) << "no jump timer for the player";
    }
}

TEST_F(CheckPiontTest, AnNpcStartsItsJumpTimerAndIsNotTrackedByZone) {
    TrackScene scene(2);
    scene.Add<CheckPiont>("CheckPiont", 1);
    scene.Add<CheckPiontOut>("CheckPiontOut", 3);
    scene.StartScene();
    const Runner& npc = scene.runners[1];
    npc.controller->IQJumpTime = 0.3f;
    scene.Push(npc, 1.0f);
    EXPECT_FALSE(npc.controller->isEnterJumpRegion);
    // Two spare frames allow for the timer being seen only at whole frames: 0.3 s becomes about
    // 0.333 s.
    EXPECT_TRUE(scene.RunUntil([&] { return npc.controller->IsJump; }, 0.3f + 2 * kFrame))
        << "the jump timer asks for a jump within IQJumpTime";

    // A zone flag set on an NPC is not the exit's business.
    npc.controller->isEnterJumpRegion = true;
    scene.Push(npc, 2.0f);
    EXPECT_TRUE(npc.controller->isEnterJumpRegion);
}

}  // namespace
