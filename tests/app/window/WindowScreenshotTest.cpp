// Frames that the `screenshot` command writes from an offscreen window, a few pixels
// each, against what the scene and the assets say should be there: no stored images.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/PlayersRunner.h"
#include "app/driver/ScenarioDriver.h"
#include "app/driver/WidgetLocator.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/frame/Viewport.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "flow/RunnerGameController.h"
#include "race/PlayerController.h"
#include "sdk/AdScreen.h"
#include "tests/app/window/WindowGameTest.h"

namespace {

using namespace window_test;

class WindowScreenshotTest : public WindowGameTest {
  protected:
    // Whether a shown widget of the canvas covers the screen point.
    bool UnderTheCanvas(Vector2 point) {
        engine::GameObject* canvas = world().Find("Canvas");
        if (!canvas) return false;
        for (const engine::Graphic* graphic : canvas->GetComponentsInChildren<engine::Graphic>())
            if (graphic->IsActiveAndEnabled() && graphic->color.a > 0 &&
                engine::Canvas::ScreenRect(*graphic->transform()).Contains(point))
                return true;
        return false;
    }

    // Points of the screen's top rows that no widget covers.
    std::vector<Vector2> SkyPoints() {
        std::vector<Vector2> points;
        for (int row = 0; row < 3; ++row)
            for (float x = 10; x < engine::Screen::width(); x += 135) {
                const Vector2 point{x, engine::Screen::height() - 1.0f - row * 4};
                if (!UnderTheCanvas(point)) points.push_back(point);
            }
        return points;
    }
};

const engine::GameObject* ShownScenery() {
    const engine::GameObject* found = nullptr;
    const RunnerGameController& game = *RunnerGameController::Instance;
    for (const auto& scenery : game.allScenes)
        if (scenery && scenery->activeInHierarchy()) found = scenery.get();
    if (game.jinbiScene && game.jinbiScene->activeInHierarchy()) found = game.jinbiScene.get();
    return found;
}

TEST_F(WindowScreenshotTest, TheSkyAtTheTopIsTheFogOfTheSceneryShown) {
    Open(270, 480);
    struct Case {
        const char* what;
        int level;
    };
    for (const Case& c : {Case{"a normal level", 2}, Case{"a gold level", 3}}) {
        Run("prefs set Level int " + std::to_string(c.level) + "\nrestart\nwait 0.2");
        const engine::GameObject* scenery = ShownScenery();
        ASSERT_NE(scenery, nullptr) << c.what;
        const Rgb fog =
            ToRgb(*Color::ParseHtmlString(RunnerGameController::FogColorFor(scenery->name())));
        const Shot shot = Screenshot();
        const std::vector<Vector2> sky = SkyPoints();
        EXPECT_GT(sky.size(), 6u) << c.what << ": the canvas covers the sky";
        for (const Vector2 point : sky)
            EXPECT_TRUE(Near(shot.AtScreen(point), fog, 2))
                << c.what << " " << scenery->name() << " at x " << point.x << ": "
                << Describe(shot.AtScreen(point)) << " for the fog " << Describe(fog);
    }
}

// The sprite's opaque pixels whose neighbours are all near their colour, so that the
// scaling filter blends nothing else in: (u, v) from the top left, 0..1.
std::vector<std::pair<Vector2, Rgb>> SolidTexels(const engine::Sprite::Image& image, int step) {
    std::vector<std::pair<Vector2, Rgb>> found;
    const auto texel = [&image](int x, int y) {
        const auto* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        return std::pair<Rgb, int>{{p[0], p[1], p[2]}, p[3]};
    };
    for (int y = 3; y < image.height - 3; y += step)
        for (int x = 3; x < image.width - 3; x += step) {
            const auto [colour, alpha] = texel(x, y);
            bool solid = alpha == 255;
            for (int dy = -3; dy <= 3 && solid; ++dy)
                for (int dx = -3; dx <= 3 && solid; ++dx) {
                    const auto [other, otherAlpha] = texel(x + dx, y + dy);
                    solid = otherAlpha == 255 && Near(other, colour, 3);
                }
            if (solid)
                found.push_back({{(x + 0.5f) / image.width, (y + 0.5f) / image.height}, colour});
        }
    return found;
}

TEST_F(WindowScreenshotTest, TheStartButtonShowsItsPictureInsideItsRectangle) {
    Open(270, 480);
    Run("wait 0.5");
    engine::GameObject* button = Widget("StartBtn");
    ASSERT_NE(button, nullptr);
    const auto* image = button->GetComponent<engine::Image>();
    ASSERT_TRUE(image && image->sprite);
    const engine::Rect rect = engine::Canvas::ScreenRect(*button->transform());
    const Shot shot = Screenshot();
    const auto texels = SolidTexels(image->sprite->Pixels(), 6);
    ASSERT_GT(texels.size(), 10u);
    for (const auto& [uv, colour] : texels) {
        const Vector2 point{rect.min.x + uv.x * rect.size().x, rect.max.y - uv.y * rect.size().y};
        const Rgb tinted{colour.r * ToRgb(image->color).r / 255,
                         colour.g * ToRgb(image->color).g / 255,
                         colour.b * ToRgb(image->color).b / 255};
        EXPECT_TRUE(Near(shot.AtScreen(point), tinted, 8))
            << "texel (" << uv.x << ", " << uv.y << "): " << Describe(shot.AtScreen(point))
            << " for " << Describe(tinted);
    }
}

TEST_F(WindowScreenshotTest, ThePlayersRunnerWearsItsSkinInItsLane) {
    Open(270, 480);
    Run("bot perfect\nclick StartBtn\nuntil racing\nwait 1");
    const PlayerController* runner = PlayersRunner();
    ASSERT_NE(runner, nullptr);
    const engine::Transform* singlet = nullptr;
    for (const engine::MeshRenderer* mesh :
         runner->gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
        if (mesh->gameObject()->name() == "Singlet") singlet = mesh->transform();
    ASSERT_NE(singlet, nullptr);
    const Rgb skin = ToRgb(singlet->gameObject()->GetComponent<engine::MeshRenderer>()->color);
    const engine::Vector3 seen = engine::Camera::main()->WorldToScreenPoint(singlet->position());
    ASSERT_GT(seen.z, 0);
    const Shot shot = Screenshot();
    // The middle of the singlet and a little around it, all the shirt's colour.
    for (const Vector2 offset : {Vector2{0, 0}, Vector2{-12, 0}, Vector2{12, 0}, Vector2{0, 15}}) {
        const Vector2 point{seen.x + offset.x, seen.y + offset.y};
        EXPECT_TRUE(SameHue(shot.AtScreen(point), skin))
            << "at (" << point.x << ", " << point.y << "): " << Describe(shot.AtScreen(point))
            << " for the skin " << Describe(skin);
    }
}

// How well white text reads on a colour: the contrast ratio of their luminances.
float ContrastWithWhite(const Rgb& c) {
    const auto linear = [](int v) {
        const float s = static_cast<float>(v) / 255;
        return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    };
    const float luminance = 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    return 1.05f / (luminance + 0.05f);
}

// The race time is white: around its digits the screen must be dark enough to read it
// on, whatever the sky of the scenery behind it (a normal and a gold level).
TEST_F(WindowScreenshotTest, TheRaceTimeIsWhiteOnADarkGround) {
    Open(540, 960);
    for (const int level : {2, 3}) {
        Run("prefs set Level int " + std::to_string(level) +
            "\nrestart\nbot perfect\nclick StartBtn\nuntil racing\nwait 1");
        const engine::GameObject* time = Widget("CurrentTimeText");
        ASSERT_TRUE(time && time->activeInHierarchy());
        const engine::Rect rect = engine::Canvas::ScreenRect(*time->transform());
        const float unit = engine::Canvas::ScaleFactor();
        const Shot shot = Screenshot();
        // Beside the digits (about 100 canvas units either side of the centre) and above.
        for (const Vector2 offset : {Vector2{-135, 0}, Vector2{135, 0}, Vector2{0, 36}}) {
            const Vector2 point = rect.center() + offset * unit;
            EXPECT_GT(ContrastWithWhite(shot.AtScreen(point)), 4.5f)
                << "level " << level << " at (" << point.x << ", " << point.y
                << "): " << Describe(shot.AtScreen(point));
        }
    }
}

TEST_F(WindowScreenshotTest, ALandscapeWindowShowsBlackBarsBesideTheScreen) {
    Open(480, 270);
    Run("wait 0.2");
    const Shot shot = Screenshot();
    const engine::Viewport v = shot.Letterbox();
    ASSERT_GT(v.x, 20);
    for (int y : {0, shot.height() / 2, shot.height() - 1})
        for (int x : {0, v.x / 2, v.x - 1, v.x + v.width, shot.width() - 1}) {
            EXPECT_TRUE(Near(shot.At(x, y), Rgb{}, 0))
                << "bar at (" << x << ", " << y << "): " << Describe(shot.At(x, y));
        }
    // Between the bars, the screen itself: its top rows are the sky.
    const Rgb fog = ToRgb(engine::RenderSettings::fogColor());
    const std::vector<Vector2> sky = SkyPoints();
    ASSERT_FALSE(sky.empty());
    for (const Vector2 point : sky)
        EXPECT_TRUE(Near(shot.AtScreen(point), fog, 2))
            << "x " << point.x << ": " << Describe(shot.AtScreen(point));
}

// The colour an ad widget of the SDK's screen is painted in, and its rectangle.
struct Painted {
    Rgb colour;
    engine::Rect rect;
};

Painted PaintedWidget(const engine::GameObject* widget) {
    const auto* image = widget->GetComponent<engine::Image>();
    return {ToRgb(image->color), engine::Canvas::ScreenRect(*widget->transform())};
}

TEST_F(WindowScreenshotTest, AShownBannerPaintsTheBottomRows) {
    Open(270, 480);
    Run("until ready\nwait 3");
    const engine::GameObject* banner = Widget(sdk::AdScreen::kBannerName);
    ASSERT_TRUE(banner && banner->activeInHierarchy()) << "no banner shown on the ready screen";
    const Painted painted = PaintedWidget(banner);
    ASSERT_NEAR(painted.rect.min.y, 0, 1);
    const Shot shot = Screenshot();
    // Rows near the strip's bottom and top edges, clear of its centred label.
    const float height = painted.rect.size().y;
    for (const float y : {4.0f, height - 6})
        for (const float x : {12.0f, 60.0f, engine::Screen::width() - 60.0f}) {
            EXPECT_TRUE(Near(shot.AtScreen({x, y}), painted.colour, 6))
                << "banner at (" << x << ", " << y << "): " << Describe(shot.AtScreen({x, y}))
                << " for " << Describe(painted.colour);
        }
    // Just above the strip the game shows again.
    EXPECT_FALSE(Near(shot.AtScreen({60, height + 12}), painted.colour, 6));
}

TEST_F(WindowScreenshotTest, AFullScreenAdCoversTheResults) {
    Open(270, 480);
    Run("bot perfect\nclick StartBtn\nuntil results\nwait 0.5\nclick SurfBtn\nframes 6");
    const engine::GameObject* cover = Widget(sdk::AdScreen::kCoverName);
    ASSERT_TRUE(cover && cover->activeInHierarchy()) << "the rewarded video is not on screen";
    const Painted painted = PaintedWidget(cover);
    const Shot shot = Screenshot();
    // Where the results' own buttons were drawn, the ad's cover is all that shows.
    for (const char* name : {"ReceiveBtn", "SurfBtn"}) {
        const engine::GameObject* button = Widget(name);
        ASSERT_NE(button, nullptr) << name;
        const engine::Rect rect = engine::Canvas::ScreenRect(*button->transform());
        for (const float u : {0.2f, 0.8f}) {
            const Vector2 point{rect.min.x + u * rect.size().x, rect.min.y + rect.size().y / 2};
            EXPECT_TRUE(Near(shot.AtScreen(point), painted.colour, 6))
                << name << " at (" << point.x << ", " << point.y
                << "): " << Describe(shot.AtScreen(point)) << " for the cover "
                << Describe(painted.colour);
        }
    }
}

}  // namespace
