// Frames that the `screenshot` command writes from an offscreen window, a few pixels
// each, against what the scene and the assets say should be there: no stored images.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <glm/geometric.hpp>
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
#include "engine/ui/Text.h"
#include "flow/RunnerGameController.h"
#include "race/PlayerController.h"
#include "sdk/AdScreen.h"
#include "tests/app/window/WindowGameTest.h"

namespace {

using namespace window_test;
using engine::Vector3;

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

// A pixel as a blend of the fog and the sky ceiling's colour at some light: their
// shares (least squares, both at least 0) and how far the pixel lies off any blend,
// in 0..255 units.
struct SkyBlend {
    float fog = 0, ceiling = 0, off = 1e9f;
};

SkyBlend AsSky(const Rgb& seen, const Color& fog, const Color& ceiling) {
    const glm::vec3 f(fog.r, fog.g, fog.b), c(ceiling.r, ceiling.g, ceiling.b);
    const glm::vec3 p = glm::vec3(seen.r, seen.g, seen.b) / 255.0f;
    const float ff = glm::dot(f, f), cc = glm::dot(c, c), fc = glm::dot(f, c);
    const float det = ff * cc - fc * fc;
    SkyBlend blend;
    blend.fog = std::max(0.0f, (glm::dot(p, f) * cc - glm::dot(p, c) * fc) / det);
    blend.ceiling = std::max(0.0f, (glm::dot(p, c) * ff - glm::dot(p, f) * fc) / det);
    blend.off = 255 * glm::length(p - blend.fog * f - blend.ceiling * c);
    return blend;
}

Color CeilingColour(engine::World& world) {
    const engine::GameObject* ceiling = world.Find("Sky/Ceiling");
    return ceiling ? ceiling->GetComponent<engine::MeshRenderer>()->color : Color{};
}

// The sky is a gradient, not one flat colour: at the top the ceiling's blue shows
// well through the shown scenery's fog, and lower down the fog's share is larger.
TEST_F(WindowScreenshotTest, TheSkyRisesFromTheFogOfTheSceneryShown) {
    Open(270, 480);
    struct Case {
        const char* what;
        int level;
    };
    for (const Case& c : {Case{"a normal level", 2}, Case{"a gold level", 3}}) {
        Run("prefs set Level int " + std::to_string(c.level) + "\nrestart\nwait 0.2");
        const engine::GameObject* scenery = ShownScenery();
        ASSERT_NE(scenery, nullptr) << c.what;
        const Color fog =
            *Color::ParseHtmlString(RunnerGameController::FogColorFor(scenery->name()));
        const Color ceiling = CeilingColour(world());
        const Shot shot = Screenshot();
        const std::vector<Vector2> top = SkyPoints();
        EXPECT_GT(top.size(), 6u) << c.what << ": the canvas covers the sky";
        for (const Vector2 point : top) {
            const SkyBlend seen = AsSky(shot.AtScreen(point), fog, ceiling);
            EXPECT_LT(seen.off, 6) << c.what << " at x " << point.x << ": not a sky colour";
            EXPECT_GT(seen.ceiling, 0.25f) << c.what << " at x " << point.x << ": "
                                           << Describe(shot.AtScreen(point)) << " is the fog";
        }
        // Down the column of the first point, until the stadium: the fog grows.
        const Vector2 column = top.front();
        const float highest = AsSky(shot.AtScreen(column), fog, ceiling).fog;
        float lowest = highest;
        for (float y = column.y; y > engine::Screen::height() / 3.0f; y -= 20) {
            const SkyBlend seen = AsSky(shot.AtScreen({column.x, y}), fog, ceiling);
            if (seen.off > 6 || UnderTheCanvas({column.x, y})) break;
            lowest = seen.fog;
        }
        EXPECT_GT(lowest, highest + 0.1f) << c.what << ": no gradient down the sky";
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
    const Color fog = engine::RenderSettings::fogColor();
    const std::vector<Vector2> sky = SkyPoints();
    ASSERT_FALSE(sky.empty());
    for (const Vector2 point : sky)
        EXPECT_LT(AsSky(shot.AtScreen(point), fog, CeilingColour(world())).off, 6)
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

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

const engine::Transform* PartNamed(const engine::GameObject& root, const std::string& name) {
    for (const engine::MeshRenderer* mesh :
         root.GetComponentsInChildren<engine::MeshRenderer>(true))
        if (mesh->gameObject()->name() == name) return mesh->transform();
    return nullptr;
}

Rgb PaintOf(const engine::Transform& part) {
    return ToRgb(part.gameObject()->GetComponent<engine::MeshRenderer>()->color);
}

// The player's name label rides above its head: through a jump its rectangle stays
// above the head (which the screen shows where the test thinks it is), rises with it,
// and never meets the grade tip's rectangle.
TEST_F(WindowScreenshotTest, TheNameLabelStaysAboveTheHeadThroughAJump) {
    Open(540, 960);
    Run("prefs set Level int 2\nrestart\nbot perfect\nclick StartBtn\nuntil racing");
    const PlayerController* runner = PlayersRunner();
    ASSERT_TRUE(runner && runner->NameLabel);
    const engine::Transform* head = PartNamed(*runner->gameObject(), "HeadMesh");
    const engine::GameObject* tip = Widget("JumpImage");
    ASSERT_TRUE(head && tip);
    const auto label = [&] { return engine::Canvas::ScreenRect(*runner->NameLabel->transform()); };
    float running = 0;
    for (int frame = 0; frame < 1200 && runner->CurrentState != PlayerStates::Jump; ++frame) {
        running = label().min.y;
        Run("frames 1");
    }
    ASSERT_EQ(runner->CurrentState, PlayerStates::Jump) << "no jump in 20 s";
    float highest = running;
    int seen = 0;
    while (runner->CurrentState == PlayerStates::Jump) {
        const Shot shot = Screenshot();
        const engine::Camera& camera = *engine::Camera::main();
        const float radius = head->localScale().y / 2;
        const Vector3 middle = camera.WorldToScreenPoint(head->position());
        const Vector3 top = camera.WorldToScreenPoint(head->position() + Vector3(0, radius, 0));
        const engine::Rect rect = label();
        EXPECT_GT(rect.min.y, top.y) << "frame " << seen << ": the label's foot at " << rect.min.y
                                     << " reaches the head's top at " << top.y;
        EXPECT_TRUE(SameHue(shot.AtScreen({middle.x, middle.y}), PaintOf(*head)))
            << "frame " << seen << ": the head is not where it projects";
        EXPECT_FALSE(Overlap(rect, engine::Canvas::ScreenRect(*tip->transform())))
            << "frame " << seen << ": the label meets the grade tip";
        highest = std::max(highest, rect.min.y);
        ++seen;
        Run("frames 3");
    }
    EXPECT_GT(seen, 5);
    EXPECT_GT(highest, running + 60) << "the jump does not lift the label";
}

// The leader's crown sits on the top of the leader's head, however the pose turns the
// head, through the race (seen through the race camera until a close-up takes over the
// screen) and on the podium, where the screen shows it on the head.
TEST_F(WindowScreenshotTest, TheCrownSitsOnTheLeadersHead) {
    Open(540, 960);
    Run("prefs set Level int 2\nrestart\nbot perfect\nclick StartBtn\nuntil racing");
    const engine::GameObject* crown = RunnerGameController::Instance->Crown.get();
    ASSERT_TRUE(crown);
    for (int frame = 0; frame < 1800 && !crown->activeInHierarchy(); ++frame) Run("frames 1");
    ASSERT_TRUE(crown->activeInHierarchy()) << "nobody was crowned in 30 s";
    const engine::Transform* band = PartNamed(*crown, "Band");
    ASSERT_TRUE(band);
    const auto expectSeated = [&](const std::string& when) {
        const engine::Transform* model = crown->transform()->parent();
        ASSERT_TRUE(model);
        const engine::Transform* head = PartNamed(*model->gameObject(), "HeadMesh");
        ASSERT_TRUE(head);
        // The band's bottom rim, in the head's own axes from the head's middle.
        const Vector3 foot =
            glm::inverse(head->rotation()) * (band->parent()->position() - head->position());
        const float radius = head->localScale().y / 2;
        EXPECT_LT(glm::length(Vector2(foot.x, foot.z)), 0.03f) << when << ": beside the head";
        EXPECT_GT(foot.y, radius - 0.08f) << when << ": sunk into the head";
        EXPECT_LT(foot.y, radius + 0.01f) << when << ": above the head";
    };
    for (int sample = 0; sample < 120 && !RunnerGameController::Instance->ArriveTheEndNum;
         ++sample, Run("frames 7"))
        expectSeated("race sample " + std::to_string(sample));
    Run("until race_over\nwait 1.9");  // near the end of the podium shot, before the results
    ASSERT_TRUE(crown->activeInHierarchy());
    expectSeated("podium");
    // Somewhere across the band's width on the screen, the crown's gold shows.
    const Shot shot = Screenshot();
    const engine::Camera& camera = *engine::Camera::main();
    const Vector3 middle = camera.WorldToScreenPoint(band->position());
    const float across =
        glm::length(Vector2(camera.WorldToScreenPoint(band->position() + Vector3(0.12f, 0, 0))) -
                    Vector2(middle));
    ASSERT_TRUE(middle.z > 0 && middle.x >= 0 && middle.y >= 0 &&
                middle.x < engine::Screen::width() && middle.y < engine::Screen::height())
        << "the crowned runner is not on the podium";
    int gold = 0;
    for (float dy = -across; dy <= across; dy += 1)
        for (float dx = -across; dx <= across; dx += 1)
            gold += SameHue(shot.AtScreen({middle.x + dx, middle.y + dy}), PaintOf(*band));
    EXPECT_GT(gold, 3) << "the crown is not seen on the head at (" << middle.x << ", " << middle.y
                       << ")";
}

// The two bands of a jump zone read apart on the track: each shows its own grade's
// colour, which the other does not, and both stand out from the bare track.
TEST_F(WindowScreenshotTest, PerfectAndGreatMarksReadApartOnTheTrack) {
    Open(540, 960);
    {
        const int level = 2;  // the gold level has no hurdles
        Run("prefs set Level int 2\nrestart\nbot perfect\nclick StartBtn\nuntil racing");
        const engine::Camera& camera = *engine::Camera::main();
        const auto onScreen = [&](const engine::Transform* mark) {
            if (!mark) return false;
            const Vector3 p = camera.WorldToScreenPoint(mark->position());
            return p.z > 0 && p.z < 16 && p.x > 0 && p.x < engine::Screen::width() && p.y > 0 &&
                   p.y < engine::Screen::height() && !UnderTheCanvas({p.x, p.y});
        };
        const engine::Transform* perfect = nullptr;
        const engine::Transform* great = nullptr;
        for (int frame = 0; frame < 900 && !perfect; ++frame, Run("frames 1"))
            for (const auto& hurdle : RunnerGameController::Instance->HurdleList) {
                const engine::Transform* group = hurdle->transform()->parent();
                const engine::Transform* p = group->Find("PerfectRegion/Mark");
                const engine::Transform* g = group->Find("GreatRegion/Mark");
                if (onScreen(p) && onScreen(g)) perfect = p, great = g;
            }
        ASSERT_TRUE(perfect && great) << "level " << level << ": no jump zone came into view";
        const Shot shot = Screenshot();
        const auto pixel = [&](const engine::Transform* at) {
            const Vector3 p = camera.WorldToScreenPoint(at->position());
            return shot.AtScreen({p.x, p.y});
        };
        const auto distance = [](const Rgb& a, const Rgb& b) {
            return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        };
        const Rgb seenPerfect = pixel(perfect), seenGreat = pixel(great);
        const Rgb paintPerfect = PaintOf(*perfect), paintGreat = PaintOf(*great);
        EXPECT_LT(distance(seenPerfect, paintPerfect), distance(seenPerfect, paintGreat))
            << "level " << level << ": Perfect " << Describe(seenPerfect);
        EXPECT_LT(distance(seenGreat, paintGreat), distance(seenGreat, paintPerfect))
            << "level " << level << ": Great " << Describe(seenGreat);
        EXPECT_GT(distance(seenPerfect, seenGreat), 120) << "level " << level;
        // The track a little before the zone, in the same lane.
        const Vector3 before =
            camera.WorldToScreenPoint(perfect->position() - Vector3(0, 0, perfect->lossyScale().z));
        const Rgb track = shot.AtScreen({before.x, before.y});
        EXPECT_GT(distance(seenPerfect, track), 120)
            << "level " << level << ": track " << Describe(track);
        EXPECT_GT(distance(seenGreat, track), 120) << "level " << level;
    }
}

}  // namespace
