/*
 * Checks how a drag on a tile turns into scrolling of the content around it. A press first goes to
 * the tile; once the pointer has moved far enough, the tile gets its up without a click and the
 * scroll object takes over the gesture. The tests compare the shared log, where the order of hooks
 * and listener calls matters, and the content's anchored position. The last ones cover clipping at
 * the view's edge and a view that does not scroll sideways.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiScene.h"

using namespace engine;
using ui_test::UiScene;

namespace {

// A carousel: a scroll view 800 wide whose content strip holds two 200-wide tiles
// that record their hooks, as does the scroll object.
class ScrollScene : public UiScene {
  public:
    // At scale 1 the view covers x 140..940 and y 810..1110 on the reference screen. The scale
    // goes on the view, so content and tiles inherit it.
    explicit ScrollScene(float viewScale = 1) {
        GameObject* view = Widget("Scroll", {0, 0}, {800, 300});
        view->transform()->SetLocalScale({viewScale, viewScale, 1});
        // Added before ScrollRect, in line with the expected logs, which list the recorder's note
        // ahead of the listener's.
        view->AddComponent<ui_test::PointerRecorder>(log);
        scroll = view->AddComponent<ScrollRect>();
        content = Rect(*Node("Content", view->transform(), {0, 0}, {420, 200}));
        scroll->content = content;
        // The tiles span -205..-5 and 5..205, leaving a gap of 10. The cast to int gives the names
        // Tile-105 and Tile105 that the tests look up.
        for (float x : {-105.0f, 105.0f})
            Widget("Tile" + std::to_string(static_cast<int>(x)), content, {x, 0}, {200, 200})
                ->AddComponent<ui_test::PointerRecorder>(log);
        scroll->onBeginDrag.AddListener(
            [this](PointerEventData&) { log.push_back("listener.begin"); });
        scroll->onEndDrag.AddListener([this](PointerEventData& data) {
            log.push_back("listener.end");
            endPosition = data.position;
        });
        Frame();
    }
    // Worked out anew on each call for the current screen: (435, 960) on the reference screen, x
    // 330 with the view scaled by 2. Read it after Screen::SetSize.
    Vector2 TileCentre() { return Centre(*world.Find("Canvas/Scroll/Content/Tile-105")); }

    ScrollRect* scroll;
    RectTransform* content;
    std::vector<std::string> log;
    Vector2 endPosition{0, 0};
};

struct DragCase {
    const char* name;
    int screenWidth, screenHeight;
    float viewScale;
    float dragPixels;
    // Pixels are divided by the screen scale and then by the view's scale.
    float contentX;  // canvas-local units of the content's parent
    friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
};

class ScrollDragTest : public ::testing::TestWithParam<DragCase> {};

// The content must move by the whole distance from the press, including the part covered before
// the drag was recognised. Losing that part would leave it short of contentX.
TEST_P(ScrollDragTest, ContentFollowsThePointerFromThePress) {
    const DragCase& c = GetParam();
    ScrollScene scene(c.viewScale);
    Screen::SetSize(c.screenWidth, c.screenHeight);
    scene.Drag(scene.TileCentre(), c.dragPixels, 10);
    EXPECT_NEAR(scene.content->anchoredPosition().x, c.contentX, 1e-3);
    EXPECT_EQ(scene.content->anchoredPosition().y, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, ScrollDragTest,
    ::testing::Values(DragCase{"LeftOnReferenceScreen", 1080, 1920, 1, -300, -300},
                      DragCase{"RightOnReferenceScreen", 1080, 1920, 1, 240, 240},
                      // Half-size screen: a pixel is two canvas units.
                      DragCase{"HalfSizeScreen", 540, 960, 1, -150, -300},
                      // The view scaled by 2: a canvas unit is half a content unit.
                      DragCase{"ScaledView", 1080, 1920, 2, -300, -150}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScrollRectTest, DragNotifiesBeginAndEndAndCancelsTheTileClick) {
    ScrollScene scene;
    const Vector2 from = scene.TileCentre();
    // Steps of 20 pixels, so the first move already passes the threshold of 10. The tile's
    // recorder also handles beginDrag, yet only the scroll object may log it.
    scene.Drag(from, -120, 6);
    EXPECT_EQ(scene.log,
              (std::vector<std::string>{"Tile-105.down", "Tile-105.up", "Scroll.beginDrag",
                                        "listener.begin", "Scroll.endDrag", "listener.end"}));
    EXPECT_EQ(scene.endPosition, from + Vector2(-120, 0));
    EXPECT_FALSE(scene.world.GetSystem<EventSystem>().dragging());
}

struct ThresholdCase {
    const char* name;
    Vector2 move;
    bool drags;
    friend void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.name; }
};

class ScrollThresholdTest : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(ScrollThresholdTest, SmallMovesStayATap) {
    const ThresholdCase& c = GetParam();
    ScrollScene scene;
    const Vector2 from = scene.TileCentre();
    scene.Press(from);
    // One jump in one frame, so the distance from the press alone decides. At JustPast the content
    // moves by all 11, not by the 1 beyond the threshold.
    scene.MoveTo(from + c.move);
    scene.Release(from + c.move);
    const std::vector<std::string> tap{"Tile-105.down", "Tile-105.up", "Tile-105.click"};
    const std::vector<std::string> drag{"Tile-105.down",  "Tile-105.up",    "Scroll.beginDrag",
                                        "listener.begin", "Scroll.endDrag", "listener.end"};
    EXPECT_EQ(scene.log, c.drags ? drag : tap);
    EXPECT_FLOAT_EQ(scene.content->anchoredPosition().x, c.drags ? c.move.x : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ScrollThresholdTest,
    ::testing::Values(ThresholdCase{"Still", {0, 0}, false},
                      ThresholdCase{"AtThreshold", {-10, 0}, false},
                      ThresholdCase{"JustPast", {-11, 0}, true},
                      // Distance counts, not just x: 8 across and 8 up is past 10.
                      ThresholdCase{"Diagonal", {8, 8}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScrollRectTest, DragOutsideTheViewDoesNothing) {
    ScrollScene scene;
    // The press at y 1700 lies below the view's range of 810..1110, on empty canvas. A drag
    // belongs to what was pressed.
    scene.Drag({540, 1700}, -300, 10);
    EXPECT_TRUE(scene.log.empty());
    EXPECT_EQ(scene.content->anchoredPosition().x, 0);
}

// The strip runs past the view's edge (x 940 on screen), where its tiles are clipped
// away: the pointer reaches only what is seen there, the backdrop drawn below the view.
TEST(ScrollRectTest, ThePointerHitsTheContentOnlyInsideTheView) {
    ScrollScene scene;
    // Its canvas has order -1, so it is reached only where nothing in the main canvas takes the
    // hit. Without it, the point past the edge would simply hit nothing.
    GameObject* backdrop =
        scene.Widget("Backdrop", scene.Canvas("Below", -1)->transform(), {0, 0}, {1080, 1920});
    scene.content->SetAnchoredPosition({350, 0});  // Tile105 now spans x 895..1095
    scene.Frame();
    const EventSystem& events = scene.world.GetSystem<EventSystem>();
    const GameObject* tile = scene.world.Find("Canvas/Scroll/Content/Tile105");
    const float y = UiScene::Centre(*tile).y;
    EXPECT_EQ(events.Raycast({920, y}), tile) << "the tile's part inside the view";
    EXPECT_EQ(events.Raycast({1000, y}), backdrop) << "the tile's part past the view's edge";
    // The centre is at x 540 + 350 + 105 = 995, past the edge at 940, though part of the tile can
    // still be hit.
    EXPECT_FALSE(events.IsHittable(*tile)) << "its centre lies outside the view";

    scene.Press({1000, y});
    scene.Release({1000, y});
    EXPECT_TRUE(std::find(scene.log.begin(), scene.log.end(), "Tile105.click") == scene.log.end());
}

TEST(ScrollRectTest, VerticalOnlyViewKeepsContentButStillNotifies) {
    ScrollScene scene;
    scene.scroll->horizontal = false;
    scene.Drag(scene.TileCentre(), -300, 10);
    EXPECT_EQ(scene.content->anchoredPosition().x, 0);
    // The drag is recognised and ends once even though the content stays put, so listeners can use
    // the gesture by itself.
    EXPECT_EQ(std::count(scene.log.begin(), scene.log.end(), "listener.end"), 1);
}

}  // namespace
