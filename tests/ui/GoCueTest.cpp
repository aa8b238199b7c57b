// "GO!" tells the player the race has begun: it plays once each time a race is
// released, popping in large and fading away within its time, and stays away otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "flow/RunnerGameController.h"
#include "tests/engine/ui/UiScene.h"
#include "ui/GoCue.h"

namespace {

TEST(GoCueTest, EachReleaseOfARacePlaysTheCueOnceAndItGoesAway) {
    ui_test::UiScene s;
    auto* game =
        s.world.CreateGameObject("RunnerGameController")->AddComponent<RunnerGameController>();
    engine::GameObject* label = s.Widget("GoCue", {0, 200}, {700, 300});
    auto* fade = label->AddComponent<engine::CanvasGroup>();
    label->SetActive(false);
    auto* cue = s.canvas->AddComponent<GoCue>();
    cue->cue = label;
    // The cue's length in frames at 60 a second, with two to spare because the cast drops a
    // fraction: a length of 1.25 s would give 75 + 2 = 77.
    const int cueFrames = static_cast<int>(GoCue::kSeconds * 60) + 2;
    for (int race = 0; race < 2; ++race) {
        SCOPED_TRACE("race " + std::to_string(race + 1));
        // Going back to false ends the previous race, so the second pass checks that a new release
        // plays the cue again and that thirty idle frames alone do not.
        game->GameStart = false;
        for (int frame = 0; frame < 30; ++frame) s.Frame();
        EXPECT_FALSE(label->activeSelf()) << "shown before the release";
        game->GameStart = true;
        s.Frame();
        ASSERT_TRUE(label->activeSelf());
        EXPECT_GT(label->transform()->localScale().x, 1.5f) << "pops in large";
        EXPECT_EQ(fade->alpha, 1.0f);
        float lastScale = label->transform()->localScale().x;
        float faintest = 1;
        // Counts from 1 because the release frame has already run, and stops early once the label
        // hides.
        for (int frame = 1; frame < cueFrames && label->activeSelf(); ++frame) {
            s.Frame();
            EXPECT_LE(label->transform()->localScale().x, lastScale);
            lastScale = label->transform()->localScale().x;
            // Alpha is sampled only while the label shows; a value left or reset after it hides
            // would say nothing about a visible fade.
            if (label->activeSelf()) faintest = std::min(faintest, fade->alpha);
        }
        EXPECT_LT(faintest, 0.2f) << "vanishes instead of fading";
        EXPECT_FALSE(label->activeSelf()) << "still shown after " << GoCue::kSeconds << " s";
        for (int frame = 0; frame < 60; ++frame) s.Frame();
        EXPECT_FALSE(label->activeSelf()) << "played again while the race runs";
    }
}

}  // namespace
