/*
 * Checks the level bar by recording the values its slider takes, not just where it ends, so a jump
 * or a move downwards cannot go unnoticed. Levels are shown in blocks of five labels, and the bar
 * fills by a fifth for each place in the block. A test saves a level, starts the scene or closes
 * the panels to trigger a refresh, lets time pass and hands the record to ExpectFill. The last
 * test builds a small world by hand for the separate UI_ExpUp bar.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "progress/GameData.h"
#include "tests/ui/HudScene.h"
#include "ui/UI_ExpUp.h"

namespace {

class UI_LevelTest : public ::testing::Test {
  protected:
    void SetUp() override { FreshLaunch(); }
    void TearDown() override { engine::PlayerPrefs::Bind(nullptr); }
};

// Every value the bar's slider takes, in order.
class FillRecorder {
  public:
    // The listener holds a pointer to this recorder, so the recorder must stay in place, uncopied,
    // for as long as the slider can change value.
    explicit FillRecorder(engine::Slider& slider) {
        slider.onValueChanged.AddListener([this](float value) { values.push_back(value); });
    }
    // The values since the last call.
    std::vector<float> Take() { return std::exchange(values, {}); }

    std::vector<float> values;
};

std::vector<std::string> Labels(const UI_Level& bar) {
    std::vector<std::string> labels;
    for (const auto& tip : bar.planTips) labels.push_back(tip->text);
    return labels;
}

// The five labels that start at `first`: Block(6) gives "6" to "10".
std::vector<std::string> Block(int first) {
    std::vector<std::string> labels;
    for (int i = 0; i < 5; ++i) labels.push_back(std::to_string(first + i));
    return labels;
}

// The bar creeps up by 0.01 a step from `from`; when it passes `emptiesAt`, the step
// lands on exactly 1 and the bar empties at once.
void ExpectFill(const std::vector<float>& values, float from, float to, bool empties) {
    ASSERT_FALSE(values.empty());
    float previous = from;
    // When the bar empties, the last two values are the landing on 1 and the drop to 0. Neither
    // has to be a regular step, so both are left out of the step check and compared exactly below.
    const size_t climbing = empties ? values.size() - 2 : values.size();
    for (size_t i = 0; i < climbing; ++i) {
        EXPECT_NEAR(values[i] - previous, UI_Level::kFillStep, 1e-5f) << "step " << i;
        previous = values[i];
    }
    if (empties) {
        EXPECT_EQ(values[values.size() - 2], 1.0f) << "the last step lands on exactly 1";
        EXPECT_EQ(values.back(), 0.0f);
    } else {
        // The bar stops at the first step that reaches the target. For 0.4 the last value lies
        // from 0.4 to just under 0.41, with a little room below for rounding.
        EXPECT_GE(values.back(), to - 1e-5f);
        EXPECT_LT(values.back(), to + UI_Level::kFillStep);
    }
}

TEST_F(UI_LevelTest, SceneStartShowsTheBlockOfTheLevelAndFillsToItsPlace) {
    struct Case {
        int level;
        int firstLabel;
        float target;
        bool empties;  // at scene start only the HUD's second refresh can play a full fill
    };
    // Level 7 is second in the block 6 to 10, so the bar fills to 0.2; level 5 is last in its
    // block and fills to 0.8. Level 6 opens a block, where the bar runs to 1 and ends at 0. Level
    // 0 shows the first block with an empty bar.
    for (const Case c : {Case{0, 1, 0, false}, Case{3, 1, 0.4f, false}, Case{5, 1, 0.8f, false},
                         Case{7, 6, 0.2f, false}, Case{6, 6, 1, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameData::SetLevel(c.level);
        HudScene s(HudScene::Options{.runners = 1});
        // Attached before Start, because the first fill begins there and its early steps would
        // otherwise be missed.
        FillRecorder fill(*s.level->slider);
        s.Start();
        EXPECT_EQ(Labels(*s.level), Block(c.firstLabel));
        s.Seconds(2.0f);
        if (c.target <= 0) {
            EXPECT_TRUE(fill.values.empty()) << "the bar never moves down";
        } else {
            ExpectFill(fill.values, 0, c.target, c.empties);
        }
    }
}

TEST_F(UI_LevelTest, ReturnFromARaceFillsToTheNewLevel) {
    struct Case {
        const char* name;
        int before, after;
        int firstLabel;
        float from, to;
        bool empties;
    };
    // From 5 to 6 the bar finishes the old block, 0.8 to 1, then empties. Staying on 6 plays a
    // full fill from 0 although the level is unchanged. From 3 to 4 it moves one place, 0.4 to
    // 0.6.
    for (const Case c : {Case{"WinIntoANewBlock", 5, 6, 6, 0.8f, 1, true},
                         Case{"LossAtABlockStartFillsAgain", 6, 6, 6, 0, 1, true},
                         Case{"GoldLevelStaysInItsBlock", 3, 4, 1, 0.4f, 0.6f, false},
                         Case{"WinInsideABlock", 7, 8, 6, 0.2f, 0.4f, false}}) {
        SCOPED_TRACE(c.name);
        GameData::SetLevel(c.before);
        HudScene s(HudScene::Options{.runners = 1});
        s.Start();
        s.Seconds(2.0f);
        // The fill may overshoot its target by less than a step.
        const float from = s.level->slider->value();
        EXPECT_NEAR(from, c.from, UI_Level::kFillStep);
        // Created after the scene-start fill has settled, so the record holds just the move caused
        // by the return.
        FillRecorder fill(*s.level->slider);
        GameData::SetLevel(c.after);
        // Closing the panels refreshes the bar, so the new level must be saved first.
        s.rank->CloseAll();
        EXPECT_EQ(Labels(*s.level), Block(c.firstLabel)) << "labels change at once";
        s.Seconds(2.0f);
        // Take also empties the record, which lets the final check see any movement after the
        // target was reached.
        ExpectFill(fill.Take(), from, c.to, c.empties);
        s.Seconds(1.0f);
        EXPECT_TRUE(fill.values.empty()) << "the bar rests at its target";
    }
}

TEST_F(UI_LevelTest, LossInsideABlockLeavesTheBarStill) {
    GameData::SetLevel(4);
    HudScene s(HudScene::Options{.runners = 1});
    s.Start();
    s.Seconds(2.0f);
    FillRecorder fill(*s.level->slider);
    s.rank->CloseAll();
    s.Seconds(1.0f);
    EXPECT_TRUE(fill.values.empty());
    EXPECT_EQ(Labels(*s.level), Block(1));
}

TEST(UI_ExpUpTest, TargetRisesByAFifthAndTheIndicatorSwingsThroughItsBand) {
    engine::World world;
    const auto node = [&](const char* name, engine::Transform* parent) {
        return world.CreateGameObjectWith(name, std::make_unique<engine::RectTransform>(), parent);
    };
    engine::GameObject* canvas = node("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    world.BeginBuild();
    auto* exp = node("UI_ExpUp", canvas->transform())->AddComponent<UI_ExpUp>();
    exp->slider = node("slider", exp->transform())->AddComponent<engine::Slider>();
    exp->upRec = static_cast<engine::RectTransform*>(node("upRec", exp->transform())->transform());
    world.EndBuild();
    EXPECT_EQ(UI_ExpUp::ExpInstance, exp);

    // Two calls before any frame add up: each raises the target by 0.2, so the bar must settle at
    // 0.4.
    exp->ExpUp();
    exp->ExpUp();
    float highest = 0;
    bool backDown = false;
    for (int frame = 0; frame < 240; ++frame) {
        world.Frame(kFrame, kFrame);
        const float y = exp->upRec->anchoredPosition().y;
        highest = std::max(highest, y);
        // Being low counts only after the indicator has risen above the band, as it may well start
        // low. That way the flag proves a real swing up and back down.
        backDown = backDown || (highest > UI_ExpUp::kBobHigh && y < UI_ExpUp::kBobLow);
    }
    EXPECT_GE(exp->slider->value(), 0.4f - 1e-5f);
    EXPECT_LT(exp->slider->value(), 0.4f + UI_Level::kFillStep);
    EXPECT_GT(highest, UI_ExpUp::kBobHigh) << "lifted out of the band";
    EXPECT_TRUE(backDown) << "and lowered again";
}

}  // namespace
