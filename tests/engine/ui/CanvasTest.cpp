/*
 * Checks how Canvas maps node rectangles to screen pixels and back, and how RectTransform keeps
 * its two position fields in step. The screen tests build nodes in a UiScene at its 1080 × 1920
 * starting size, then change the global Screen size and read the rectangles with no frame in
 * between. One table of four screens serves both the forward mapping and the placing of a node at
 * a screen point.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Reflect.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/ui/UiScene.h"

using namespace engine;

namespace {

// The four edges are separate non-fatal checks, so one wrong edge does not hide the others.
void ExpectRect(const Rect& actual, Vector2 min, Vector2 max) {
    EXPECT_FLOAT_EQ(actual.min.x, min.x);
    EXPECT_FLOAT_EQ(actual.min.y, min.y);
    EXPECT_FLOAT_EQ(actual.max.x, max.x);
    EXPECT_FLOAT_EQ(actual.max.y, max.y);
}

// A panel at (100, 200) scaled by 2 holds a 50 × 30 child at (10, -20): in canvas
// units the child is 100 × 60 around (120, 160).
struct ScreenCase {
    const char* name;
    int width, height;
    Vector2 min, max;
    // GoogleTest finds this through argument-dependent lookup and prints the name instead of raw
    // bytes.
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
};

class CanvasScreenRectTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasScreenRectTest, ChildRectFollowsParentsAndScreen) {
    const ScreenCase& c = GetParam();
    ui_test::UiScene scene;
    GameObject* panel = scene.Node("panel", scene.canvas->transform(), {100, 200}, {400, 400});
    panel->transform()->SetLocalScale({2, 2, 1});
    GameObject* child = scene.Widget("child", panel->transform(), {10, -20}, {50, 30});
    ExpectRect(ui_test::UiScene::Rect(*child)->CanvasRect(), {70, 130}, {170, 190});

    // The nodes keep their canvas units; only the mapping to pixels takes in the new size. For
    // Wider the left edge is 1080 + 2 × 70 = 1220.
    Screen::SetSize(c.width, c.height);
    ExpectRect(Canvas::ScreenRect(*child->transform()), c.min, c.max);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScreenRectTest,
    ::testing::Values(
        // 1:1, canvas centre at the screen centre (540, 960).
        ScreenCase{"Reference", 1080, 1920, {610, 1090}, {710, 1150}},
        // Same aspect, half the pixels: everything halves.
        ScreenCase{"HalfSize", 540, 960, {305, 545}, {355, 575}},
        // Taller screen, same width: scale stays 1, the centre moves up to 1170.
        ScreenCase{"Taller", 1080, 2340, {610, 1300}, {710, 1360}},
        // Wider screen: the width decides the scale (2), the centre is (1080, 960).
        ScreenCase{"Wider", 2160, 1920, {1220, 1220}, {1420, 1340}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(CanvasScreenRectTest, PlacingAtAScreenPointCentresTheNodeThere) {
    const ScreenCase& c = GetParam();
    ui_test::UiScene scene;
    GameObject* panel = scene.Node("panel", scene.canvas->transform(), {100, 200}, {400, 400});
    panel->transform()->SetLocalScale({2, 2, 1});
    GameObject* label = scene.Widget("label", panel->transform(), {10, -20}, {50, 30});
    Screen::SetSize(c.width, c.height);
    for (const Vector2 point : {Vector2(0, 0), Vector2(333, 777), Vector2(c.width, c.height)}) {
        Canvas::PlaceAtScreenPoint(*label->transform(), point);
        const Rect placed = Canvas::ScreenRect(*label->transform());
        EXPECT_NEAR(placed.center().x, point.x, 1e-3f);
        EXPECT_NEAR(placed.center().y, point.y, 1e-3f);
        EXPECT_NEAR(placed.size().x, (c.max - c.min).x, 1e-3f) << "size unchanged";
        // Compared without tolerance: the four screens have scales 1, 0.5, 1 and 2, powers of two
        // that floats apply without rounding. A screen with another scale could need EXPECT_NEAR.
        EXPECT_EQ(Canvas::CanvasToScreen(Canvas::ScreenToCanvas(point)), point);
    }
}

TEST(CanvasTest, RootCanvasCoversTheScreenAndIgnoresNodesAboveIt) {
    ui_test::UiScene scene;
    GameObject* holder = scene.world.CreateGameObject("holder");
    holder->transform()->SetLocalPosition({500, 500, 0});
    holder->transform()->SetLocalScale({3, 3, 3});
    GameObject* canvas = scene.Canvas("Overlay", 1, holder->transform());
    GameObject* button = scene.Widget("button", canvas->transform(), {0, -900}, {200, 100});

    // The scale is 0.5 and the centre (270, 480), so the button's x runs over 270 ± 50 and its y
    // from 480 - 475 to 480 - 425. An offset or scale taken from holder would show in both
    // rectangles.
    Screen::SetSize(540, 960);
    ExpectRect(Canvas::ScreenRect(*canvas->transform()), {0, 0}, {540, 960});
    ExpectRect(Canvas::ScreenRect(*button->transform()), {220, 5}, {320, 55});
}

// Writes two fields by name, as an asset loader would.
class Writer : public FieldVisitorBase {
  public:
    void Value(std::string_view name, Vector3& value) override {
        if (name == "localPosition") value = {1, 2, 7};
    }
    void Value(std::string_view name, Vector2& value) override {
        // Disagrees with the x and y given to localPosition, so the test can tell which field
        // wins; z has no rival and stays 7.
        if (name == "anchoredPosition") value = {-40, 60};
        if (name == "sizeDelta") value = {210, 300};
    }
};

TEST(CanvasTest, AnchoredPositionIsLocalXyAndWinsWhenLoaded) {
    ui_test::UiScene scene;
    RectTransform* rect = ui_test::UiScene::Rect(*scene.Node("n", nullptr, {0, 0}, {0, 0}));
    Writer writer;
    rect->Reflect(writer);
    EXPECT_EQ(rect->localPosition(), Vector3(-40, 60, 7));
    EXPECT_EQ(rect->sizeDelta(), Vector2(210, 300));

    // Sets x and y only, so the loaded z of 7 must survive.
    rect->SetAnchoredPosition({5, 6});
    EXPECT_EQ(rect->localPosition(), Vector3(5, 6, 7));
    rect->SetLocalPosition({8, 9, 10});
    EXPECT_EQ(rect->anchoredPosition(), Vector2(8, 9));
}

}  // namespace
