// Which jump region a runner holds as its own: the one it last entered while running,
// until it leaves a region of the same type. Runners are pushed through real trigger
// volumes with the race stopped, so only the triggers act.
#include <gtest/gtest.h>

#include "race/JumpRegion.h"
#include "tests/race/JumpScene.h"

namespace {

class JumpRegionTest : public JumpTest {};

TEST_F(JumpRegionTest, ARegionIsRecordedOnlyWhenEnteredWhileRunning) {
    struct Case {
        PlayerStates state;
        bool recorded;
    };
    const Case cases[] = {
        {PlayerStates::Run, true},   {PlayerStates::Jump, false},    {PlayerStates::fly, false},
        {PlayerStates::Stop, false}, {PlayerStates::Arrived, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        JumpScene scene(2);
        JumpRegion* region =
            scene.AddRegion(JumpRegionType::GreateJumpRegion, 0.9f, 1.1f, Pos::None, kAcrossTrack);
        scene.StartScene();
        for (const Runner& runner : scene.runners) {
            runner.controller->CurrentState = c.state;
            scene.Push(runner, 1.0f);
            EXPECT_EQ(runner.controller->JumpRegion.get(), c.recorded ? region : nullptr)
                << runner.controller->MyselfName;
        }
    }
}

TEST_F(JumpRegionTest, LeavingARegionClearsOnlyARecordOfItsType) {
    using Type = JumpRegionType;
    struct Case {
        const char* name;
        Type left;      // the region the runner leaves
        Type recorded;  // the region it still stands in, entered last
        const char* tag;
        bool cleared;
    };
    const Case cases[] = {
        {"another Great region", Type::GreateJumpRegion, Type::GreateJumpRegion, "Player", true},
        {"another Perfect region", Type::PrefectJumpRegion, Type::PrefectJumpRegion, "Player",
         true},
        {"a Perfect region, Great recorded", Type::PrefectJumpRegion, Type::GreateJumpRegion,
         "Player", false},
        {"a Great region, Perfect recorded", Type::GreateJumpRegion, Type::PrefectJumpRegion,
         "Player", false},
        {"a tag containing Player", Type::GreateJumpRegion, Type::GreateJumpRegion, "NpcPlayer",
         true},
        {"a tag without Player", Type::GreateJumpRegion, Type::GreateJumpRegion, "Body", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JumpScene scene;
        scene.AddRegion(c.left, 0.6f, 1.0f);
        JumpRegion* stays = scene.AddRegion(c.recorded, 1.2f, 4.0f);
        scene.StartScene();
        const Runner& runner = scene.player();
        PlayerController& me = *runner.controller;

        scene.Push(runner, 0.2f);  // into the first region
        scene.Push(runner, 0.6f);  // into the second as well: recorded
        ASSERT_EQ(me.JumpRegion.get(), stays);
        runner.object()->SetTag(c.tag);
        scene.Push(runner, 0.8f);  // out of the first, still in the second
        EXPECT_EQ(me.JumpRegion.get(), c.cleared ? nullptr : stays);
    }
}

TEST_F(JumpRegionTest, LeavingTheRecordedRegionClearsIt) {
    JumpScene scene;
    JumpRegion* region = scene.AddRegion(JumpRegionType::PrefectJumpRegion, 0.9f, 1.1f);
    scene.StartScene();
    const Runner& runner = scene.player();
    scene.Push(runner, 1.0f);
    ASSERT_EQ(runner.controller->JumpRegion.get(), region);
    // Airborne or not: the exit does not look at the state.
    runner.controller->CurrentState = PlayerStates::Jump;
    scene.Push(runner, 1.0f);
    EXPECT_EQ(runner.controller->JumpRegion.get(), nullptr);
}

}  // namespace
