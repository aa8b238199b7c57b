// The guided first race: it stands still at the jump region the player is to jump from
// (two Great, then three Perfect) until the HUD's jump button, and every take-off of
// the player counts a guided jump and disables the button again.
#include <gtest/gtest.h>

#include <vector>

#include "tests/race/JumpScene.h"

namespace {

class GuidedRaceTest : public JumpTest {};

TEST_F(GuidedRaceTest, PausesOnlyAtTheRegionTypeItExpectsNext) {
    using Type = JumpRegionType;
    // The defaults describe the player running in the guided race, so a row names only what
    // departs from that.
    struct Case {
        const char* name;
        int guideIndex;
        Type entered;
        bool paused;
        GameType race = GameType::GUIDE_TYPE;
        size_t runner = 0;
        PlayerStates state = PlayerStates::Run;
    };
    // The index counts guided jumps already made: 0 and 1 wait for Great, 2 to 4 for Perfect, and
    // from 5 on nothing pauses.
    const Case cases[] = {
        {"first jump, Great", 0, Type::GreateJumpRegion, true},
        {"first jump, Perfect", 0, Type::PrefectJumpRegion, false},
        {"second jump, Great", 1, Type::GreateJumpRegion, true},
        {"third jump, Great", 2, Type::GreateJumpRegion, false},
        {"third jump, Perfect", 2, Type::PrefectJumpRegion, true},
        {"fifth jump, Perfect", 4, Type::PrefectJumpRegion, true},
        {"sixth jump, Perfect", 5, Type::PrefectJumpRegion, false},
        {"sixth jump, Great", 5, Type::GreateJumpRegion, false},
        {"normal race", 0, Type::GreateJumpRegion, false, GameType::NORMAL_TYPE},
        {"an NPC", 0, Type::GreateJumpRegion, false, GameType::GUIDE_TYPE, 1},
        {"entered in the air", 0, Type::GreateJumpRegion, false, GameType::GUIDE_TYPE, 0,
         PlayerStates::Jump},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JumpScene scene(2);
        // A push of 1 ends inside 0.9 to 1.1, and the width lets the second runner's lane reach
        // the region too.
        scene.AddRegion(c.entered, 0.9f, 1.1f, Pos::None, kAcrossTrack);
        scene.StartScene();
        scene.loader.nowGameType = c.race;
        scene.loader.GuideIndex = c.guideIndex;
        // Disabled first, so that finding it enabled afterwards proves the pause did it.
        scene.hud->JumpBtnStay(false);
        const Runner& runner = scene.runners[c.runner];
        runner.controller->CurrentState = c.state;

        scene.Push(runner, 1.0f);
        EXPECT_EQ(scene.Paused(), c.paused);
        EXPECT_EQ(scene.JumpButtonEnabled(), c.paused);
        EXPECT_EQ(scene.hud->Head->gameObject()->activeSelf(),
                  c.paused && c.race == GameType::GUIDE_TYPE);
        EXPECT_EQ(scene.loader.GuideIndex, c.guideIndex) << "entering counts no jump";
    }
}

TEST_F(GuidedRaceTest, TwoGreatThenThreePerfectJumpsThenTheButtonStaysOff) {
    JumpScene scene;
    // Six hurdles' regions, far enough apart that every jump has landed and returned
    // to "run" before the next one.
    constexpr int kZones = 6;
    constexpr float kSpacing = 14.0f;
    for (int i = 0; i < kZones; ++i) {
        // Zone 0 has Great at 2 to 3 and Perfect at 3 to 4; zone 1 starts at 16. Great comes
        // first, so from the third zone on the runner has to pass through it without pausing.
        const float from = 2.0f + kSpacing * static_cast<float>(i);
        scene.AddRegion(JumpRegionType::GreateJumpRegion, from, from + 1.0f);
        scene.AddRegion(JumpRegionType::PrefectJumpRegion, from + 1.0f, from + 2.0f);
    }
    // Lies at 2 + 14 * 6 = 86, behind the sixth zone, which is there to show that no further pause
    // comes.
    scene.AddFinish(2.0f + kSpacing * kZones);
    scene.StartRace(GameType::GUIDE_TYPE);
    scene.hud->JumpBtnStay(false);  // as the start button leaves it in the guided race
    PlayerController& me = scene.pc();

    std::vector<JumpRegionType> pausedAt;
    for (int jump = 1; jump <= 5; ++jump) {
        SCOPED_TRACE(jump);
        ASSERT_TRUE(scene.StepUntil([&] { return scene.Paused(); }, 20.0f));
        // Read while paused, when JumpRegion is still the region that stopped the race.
        pausedAt.push_back(me.JumpRegion->jumpRegionType);
        const float z = me.transform()->position().z;
        scene.Step(5);
        // Compared exactly, since a paused runner must not creep at all.
        EXPECT_EQ(me.transform()->position().z, z) << "the race stands still";
        EXPECT_TRUE(scene.JumpButtonEnabled());

        scene.PressJumpButton();
        EXPECT_FALSE(scene.Paused());
        // The press only resumes the race; the take-off follows in a later step, and that is what
        // counts the jump and disables the button.
        ASSERT_TRUE(scene.StepUntil([&] { return me.CurrentState == PlayerStates::Jump; }, 1.0f));
        EXPECT_FALSE(scene.JumpButtonEnabled()) << "every take-off disables the button";
        EXPECT_EQ(scene.loader.GuideIndex, jump);
    }
    const std::vector<JumpRegionType> expected = {
        JumpRegionType::GreateJumpRegion, JumpRegionType::GreateJumpRegion,
        JumpRegionType::PrefectJumpRegion, JumpRegionType::PrefectJumpRegion,
        JumpRegionType::PrefectJumpRegion};
    EXPECT_EQ(pausedAt, expected);

    // The checks sit inside the condition so that they hold at every step up to the finish and not
    // just at the end.
    ASSERT_TRUE(scene.StepUntil(
        [&] {
            EXPECT_FALSE(scene.Paused()) << "no pause after the fifth jump";
            EXPECT_FALSE(scene.JumpButtonEnabled());
            return me.CurrentState == PlayerStates::Arrived;
        },
        20.0f));
    // The sixth zone is run through without a jump, so the count stays at five.
    EXPECT_EQ(scene.loader.GuideIndex, 5);
}

}  // namespace
