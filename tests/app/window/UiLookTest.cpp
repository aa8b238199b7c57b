// How the race screen's UI looks and moves, read off frames of the real game in an
// offscreen window: what a player would misread if it were wrong. Every check compares a
// frame with the scene, its sprites or another frame; no stored images.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/PlayersRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "race/PlayerController.h"
#include "tests/app/window/WindowGameTest.h"

namespace {

using namespace window_test;

int Distance(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

float Luminance(const Rgb& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Points on a grid over the inner part of a screen rectangle (a margin of `inset` of its
// size on each side), leaving out those inside `avoid`.
std::vector<Vector2> Grid(const engine::Rect& rect, float inset,
                          const engine::Rect* avoid = nullptr) {
    std::vector<Vector2> points;
    constexpr int kSteps = 8;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j) {
            const float u = inset + (1 - 2 * inset) * static_cast<float>(i) / kSteps;
            const float v = inset + (1 - 2 * inset) * static_cast<float>(j) / kSteps;
            const Vector2 point = rect.min + Vector2(u, v) * rect.size();
            if (!avoid || !avoid->Contains(point)) points.push_back(point);
        }
    return points;
}

float MeanLuminance(const Shot& shot, const std::vector<Vector2>& points) {
    float sum = 0;
    for (const Vector2 point : points) sum += Luminance(shot.AtScreen(point));
    return points.empty() ? 0 : sum / static_cast<float>(points.size());
}

float MeanDistance(const Shot& a, const Shot& b, const std::vector<Vector2>& points) {
    float sum = 0;
    for (const Vector2 point : points)
        sum += static_cast<float>(Distance(a.AtScreen(point), b.AtScreen(point)));
    return points.empty() ? 0 : sum / static_cast<float>(points.size());
}

// The colour of a sprite's texel at (u, v) from the top left, tinted by an image colour.
Rgb Texel(const engine::Image& image, float u, float v) {
    const engine::Sprite::Image& pixels = image.sprite->Pixels();
    const int x = std::clamp(static_cast<int>(u * pixels.width), 0, pixels.width - 1);
    const int y = std::clamp(static_cast<int>(v * pixels.height), 0, pixels.height - 1);
    const auto* p = &pixels.rgba[(static_cast<size_t>(y) * pixels.width + x) * 4];
    const Rgb tint = ToRgb(image.color);
    return {p[0] * tint.r / 255, p[1] * tint.g / 255, p[2] * tint.b / 255};
}

const std::string kPastTheGuide = "prefs set FirstGame int 1\n";

std::string AtLevel(int level, int gold = 0) {
    return "prefs set Level int " + std::to_string(level) + "\n" + kPastTheGuide +
           "prefs set Gold int " + std::to_string(gold) + "\nrestart\n";
}

class UiLookTest : public WindowGameTest {
  protected:
    engine::Rect ScreenRectOf(const std::string& widget) {
        const engine::GameObject* object = Widget(widget);
        EXPECT_NE(object, nullptr) << widget;
        return object ? engine::Canvas::ScreenRect(*object->transform()) : engine::Rect{};
    }
    bool Interactable(const std::string& widget) {
        const engine::GameObject* object = Widget(widget);
        const auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        return button && button->IsInteractable();
    }
};

// A button the player cannot use must not look like one he can: the same button, shown
// enabled and disabled, reads clearly darker when disabled.
TEST_F(UiLookTest, ADisabledButtonIsDrawnDimmerThanTheSameButtonEnabled) {
    Open(270, 480);
    if (!opened()) return;
    struct Case {
        const char* what;
        const char* button;
        std::string toEnabled;
        std::string toDisabled;
    };
    // The skin at the fourth tile costs 300: 1000 gold covers it, 150 does not.
    const std::string shopAtTheFourthSkin =
        "click shopBtn\nuntil shop\ndrag scrollView -630\nwait 1\n";
    const std::vector<Case> cases = {
        // The guided race dims the jump button until the guide waits for a jump.
        {"the guided race's jump", "JumpBtn", "until paused\nwait 0.3\n",
         "click StartBtn\nuntil racing\nwait 1.2\n"},
        {"the shop's buy", "UI_Buy.buyBtn", AtLevel(2, 1000) + shopAtTheFourthSkin,
         AtLevel(2, 150) + shopAtTheFourthSkin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh install starts in the guided race: its disabled moment comes first.
        const bool disabledFirst = std::string(c.button) == "JumpBtn";
        const auto shoot = [&](const std::string& script, bool enabled) {
            Run(script);
            EXPECT_EQ(Interactable(c.button), enabled);
            return Screenshot();
        };
        const Shot first = shoot(disabledFirst ? c.toDisabled : c.toEnabled, !disabledFirst);
        const Shot second = shoot(disabledFirst ? c.toEnabled : c.toDisabled, disabledFirst);
        const Shot& enabled = disabledFirst ? second : first;
        const Shot& disabled = disabledFirst ? first : second;
        // The guide's hand points at the button: leave its picture out.
        const engine::GameObject* hand = Widget("Head");
        const engine::Rect handRect =
            hand ? engine::Canvas::ScreenRect(*hand->transform()) : engine::Rect{};
        const std::vector<Vector2> points = Grid(ScreenRectOf(c.button), 0.2f, &handRect);
        ASSERT_GT(points.size(), 20u);
        EXPECT_LT(MeanLuminance(disabled, points), 0.75f * MeanLuminance(enabled, points));
        EXPECT_GT(MeanDistance(disabled, enabled, points), 40);
    }
}

// The bar fills a fifth per level and its five nodes stand a fifth apart: at level L the
// fill covers the stretch up to node L and leaves the one after it empty, and node L is
// the one marked.
TEST_F(UiLookTest, TheLevelBarFillsUpToTheCurrentNodeAndMarksIt) {
    Open(540, 960);
    if (!opened()) return;
    const float unit = engine::Canvas::ScaleFactor();
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Run(AtLevel(level) + "wait 2");  // 0.8 of the bar at 0.01 a frame: 80 frames
        const engine::GameObject* bar = Widget("UI_Level.slider");
        ASSERT_NE(bar, nullptr);
        const engine::Rect barRect = engine::Canvas::ScreenRect(*bar->transform());
        const engine::Slider& slider = *bar->GetComponent<engine::Slider>();
        ASSERT_TRUE(slider.fillImage && slider.fillImage->sprite);
        const engine::Image& back = *bar->GetComponent<engine::Image>();
        const Rgb filled = Texel(*slider.fillImage, 0.5f, 0.5f);
        const Rgb empty = Texel(back, 0.5f, 0.5f);
        // Node centres along the bar, then the bar's end as the stretch after the last.
        std::vector<float> stops;
        for (int i = 0; i < 5; ++i)
            stops.push_back(ScreenRectOf("LevelNode" + std::to_string(i)).center().x);
        stops.push_back(barRect.max.x);
        const Shot shot = Screenshot();
        const auto isFilled = [&](float x) {
            const Rgb seen = shot.AtScreen({x, barRect.center().y});
            return Distance(seen, filled) < Distance(seen, empty);
        };
        const size_t node = static_cast<size_t>(level - 1);
        if (node > 0) {
            EXPECT_TRUE(isFilled((stops[node - 1] + stops[node]) / 2)) << "short of node " << level;
        }
        EXPECT_FALSE(isFilled((stops[node] + stops[node + 1]) / 2)) << "past node " << level;

        // Below each node's number, where a node shows its own face.
        std::vector<Rgb> faces;
        for (int i = 0; i < 5; ++i) {
            const Vector2 centre = ScreenRectOf("LevelNode" + std::to_string(i)).center();
            faces.push_back(shot.AtScreen(centre + Vector2(0, -30) * unit));
        }
        const size_t unmarked = node == 0 ? 1 : 0;
        for (size_t i = 0; i < faces.size(); ++i) {
            if (i == node) continue;
            EXPECT_GT(Distance(faces[node], faces[i]), 80)
                << "node " << level << " looks like node " << i + 1 << ": " << Describe(faces[i]);
            EXPECT_LT(Distance(faces[i], faces[unmarked]), 20) << "unmarked nodes differ";
        }
    }
}

// A panel opens with a short grow and fade, never slower than 0.3 s: its first frame is
// not its settled one, and it has settled 0.3 s later. Its buttons take taps from the
// first frame.
TEST_F(UiLookTest, APanelOpensInMotionAndSettlesWithinAThirdOfASecond) {
    Open(270, 480);
    if (!opened()) return;
    struct Case {
        const char* what;
        std::string opening;
        const char* region;  // a part of the panel that stays still once it has opened
        const char* button;
    };
    const std::vector<Case> cases = {
        {"the next-day panel", AtLevel(2) + "wait 0.5\nclick tomorrowBtn\n", "TomorrowTip",
         "UI_Tomorrow.closeBtn"},
        {"the results", AtLevel(2) + "bot never\nclick StartBtn\nuntil results\n", "RankList",
         "ReceiveBtn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(c.opening);
        const engine::GameObject* button = Widget(c.button);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(world().GetSystem<engine::EventSystem>().IsHittable(*button));
        const Shot opening = Screenshot();
        Run("wait 0.3");
        const Shot settled = Screenshot();
        Run("wait 0.3");
        const Shot later = Screenshot();
        const std::vector<Vector2> points = Grid(ScreenRectOf(c.region), 0.05f);
        EXPECT_GT(MeanDistance(opening, later, points), 25) << "the panel popped open";
        EXPECT_LT(MeanDistance(settled, later, points), 5) << "still moving after 0.3 s";
    }
}

// The player finds his own row in the results at a glance, whatever his place: its
// background is unlike every other row's, which all look alike.
TEST_F(UiLookTest, ThePlayersResultsRowStandsOutFromTheOthers) {
    Open(540, 960);
    if (!opened()) return;
    Run(AtLevel(2) + "bot never\nclick StartBtn\nuntil results\nwait 0.6");
    const PlayerController* player = PlayersRunner();
    ASSERT_NE(player, nullptr);
    const engine::GameObject* table = Widget("UI_Rank.RankList");
    ASSERT_NE(table, nullptr);
    const Shot shot = Screenshot();
    const float unit = engine::Canvas::ScaleFactor();
    std::vector<Rgb> others;
    Rgb own;
    int ownRows = 0;
    for (const engine::Transform* row : table->transform()->children()) {
        const auto* name = row->GetChild(1)->gameObject()->GetComponent<engine::Text>();
        if (!name || name->text.empty()) continue;
        // Between the name and the time, where the row shows only its background.
        const Rgb seen =
            shot.AtScreen(engine::Canvas::ScreenRect(*row).center() + Vector2(130, 30) * unit);
        if (name->text == player->MyselfName) {
            own = seen;
            ++ownRows;
        } else {
            others.push_back(seen);
        }
    }
    ASSERT_EQ(ownRows, 1);
    ASSERT_GE(others.size(), 2u);
    for (const Rgb& other : others) {
        EXPECT_GT(Distance(own, other), 80) << Describe(own) << " vs " << Describe(other);
        EXPECT_LT(Distance(others.front(), other), 25) << "the other rows differ";
    }
}

}  // namespace
