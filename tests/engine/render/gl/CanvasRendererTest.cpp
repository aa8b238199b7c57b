/*
 * Checks the pixels a CanvasRenderer produces for images: placement, stacking, fill, tint,
 * clipping, batching and visibility. Each test builds a CanvasScene, changes widgets directly,
 * draws through DrawFrame, which clears first, and then probes single pixels at canvas points.
 * Expected colours are worked out in the test or, for stacking, taken from the EventSystem's
 * raycast, so that drawing and pointer hits are held to the same order.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/render/gl/CanvasSceneFixture.h"

using namespace engine;
using namespace canvas_test;

namespace {

const Rgba kRed{230, 20, 20, 255}, kGreen{20, 200, 40, 255}, kBlue{30, 40, 220, 255},
    kYellow{240, 220, 10, 255}, kWhite{255, 255, 255, 255};

struct ViewportCase {
    const char* name;
    Viewport viewport;
    friend void PrintTo(const ViewportCase& c, std::ostream* os) { *os << c.name; }
};

class ImageRectTest : public ::testing::TestWithParam<ViewportCase> {};

// A 400 × 200 box at canvas (100, -300); the logical screen is drawn into the viewport.
TEST_P(ImageRectTest, PlainImageFillsItsRectAndNothingElse) {
    SPRINT_GL_CONTEXT_OR_SKIP(gl, kWidth, kHeight);
    CanvasScene scene;
    scene.Box("box", {100, -300}, {400, 200}, kRed);
    SceneRenderer previews;
    CanvasRenderer renderer(kFont, previews);
    const Viewport& v = GetParam().viewport;
    DrawFrame(scene.world, renderer, v);
    // Logical point p lands on v.x + p.x * v.width / 1080.
    const auto pixel = [&](Vector2 canvasPoint) {
        // In the half-size viewport canvas x 100 is logical 640, which lands on 30 + 640 * 54 /
        // 1080 = pixel 62.
        const Vector2 logical = Canvas::CanvasToScreen(canvasPoint);
        return gl.Pixel(v.x + static_cast<int>(logical.x * v.width / 1080),
                        v.y + static_cast<int>(logical.y * v.height / 1920));
    };
    // The box spans x -100..300 and y -400..-200. Inside probes keep 20 units from its edges and
    // outside ones 40, which is one and two pixels in the smaller viewport, so rounding at an edge
    // cannot decide the result.
    for (const Vector2 inside : {Vector2(100, -300), Vector2(-80, -380), Vector2(280, -220)})
        EXPECT_TRUE(Near(pixel(inside), kRed)) << inside.x << "," << inside.y;
    for (const Vector2 outside : {Vector2(-140, -300), Vector2(340, -300), Vector2(100, -440),
                                  Vector2(100, -160), Vector2(0, 0)})
        EXPECT_TRUE(Near(pixel(outside), kBackground)) << outside.x << "," << outside.y;
}

INSTANTIATE_TEST_SUITE_P(Viewports, ImageRectTest,
                         ::testing::Values(ViewportCase{"WholeDrawable", {0, 0, 108, 192}},
                                           ViewportCase{"LetterboxedHalf", {30, 40, 54, 96}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Overlapping widgets in every ordering the pointer knows, each its own colour: what is
// drawn at a point is what the pointer hits there.
//   Overlay(5): overlay    x -340..-140
//   Main(0):    back       x -540..-140
//               front      x -440..-240, its child x -440..-390
//               Popup(10): popup x -140..-40 over back's sibling wide (x -240..60)
TEST(CanvasDrawOrderTest, TopmostDrawnWidgetIsTheOneThePointerHits) {
    SPRINT_GL_CONTEXT_OR_SKIP(gl, kWidth, kHeight);
    CanvasScene scene;
    // Box falls back to this canvas when no parent is given, so once it is destroyed every Box in
    // this test must name its parent.
    scene.world.Destroy(scene.canvas);
    GameObject* overlay = scene.Canvas("Overlay", 5);
    GameObject* main = scene.Canvas("Main", 0);
    // A braced list is evaluated from first to last, so back, front and wide are created in this
    // order, and later siblings lie on top. The child below finds its parent by position: index 2
    // is front.
    const std::vector<std::pair<GameObject*, Rgba>> widgets = {
        {scene.Box("overlay", {-240, 0}, {200, 100}, kYellow, overlay->transform()), kYellow},
        {scene.Box("back", {-340, 0}, {400, 100}, kRed, main->transform()), kRed},
        {scene.Box("front", {-340, 0}, {200, 100}, kGreen, main->transform()), kGreen},
        {scene.Box("wide", {-90, 0}, {300, 100}, kWhite, main->transform()), kWhite},
    };
    GameObject* child =
        scene.Box("child", {-75, 0}, {50, 100}, kBlue, widgets[2].first->transform());
    GameObject* popup = scene.Canvas("Popup", 10, main->transform());
    const Rgba kPurple{150, 30, 160, 255};
    GameObject* top = scene.Box("popup", {-90, 0}, {100, 100}, kPurple, popup->transform());
    scene.Frame();
    SceneRenderer previews;
    CanvasRenderer renderer(kFont, previews);
    DrawFrame(scene.world, renderer);

    const auto colourOf = [&](const GameObject* hit) {
        if (hit == child) return kBlue;
        if (hit == top) return kPurple;
        for (const auto& [widget, colour] : widgets)
            if (widget == hit) return colour;
        // A raycast that hits nothing ends here too, so where the pointer finds no widget the
        // picture must show bare background.
        return kBackground;
    };
    const EventSystem& events = scene.world.GetSystem<EventSystem>();
    int distinct = 0;
    Rgba previous = kBackground;
    for (float x = -530; x < 100; x += 20) {
        const Vector2 point(x, 0);
        const Rgba expected = colourOf(events.Raycast(Canvas::CanvasToScreen(point)));
        EXPECT_TRUE(Near(At(gl, point), expected))
            << "canvas x " << x << ": drawn " << At(gl, point) << ", hit " << expected;
        // Counts colour changes along the line, not different colours. From left to right the hits
        // are red, blue, green, yellow, purple, white and then background: seven changes, starting
        // from the background before the first probe.
        distinct += !(expected == previous);
        previous = expected;
    }
    EXPECT_GE(distinct, 6) << "the probes should cross every widget";
}

// Two pictures side by side in one sprite: red on the left half, blue on the right.
class FilledImageTest : public ::testing::TestWithParam<float> {};

TEST_P(FilledImageTest, FillAmountKeepsTheLeftShareOfThePictureUncut) {
    SPRINT_GL_CONTEXT_OR_SKIP(gl, kWidth, kHeight);
    // The picture is deleted together with this object, so it stays in scope until the frame is
    // drawn.
    const PngFile png({kRed, kBlue}, 8, 4);
    CanvasScene scene;
    // White leaves the sprite's own colours unchanged when it is tinted.
    GameObject* bar = scene.Box("bar", {0, 0}, {800, 200}, kWhite);
    scene.SetSprite(*bar, png.path());
    const float fill = GetParam();
    bar->GetComponent<Image>()->fillAmount = fill;
    SceneRenderer previews;
    CanvasRenderer renderer(kFont, previews);
    DrawFrame(scene.world, renderer);
    for (const float share : {0.05f, 0.4f, 0.6f, 0.7f, 0.95f}) {
        // Filling must cut the picture, not squeeze it. At fill 0.75 the seam between red and blue
        // stays at 0.5, so the probe at 0.4 is red; a squeezed picture would have its seam at
        // 0.375 and show blue there. No probe sits on 0.5 itself, where filtering mixes the two
        // colours.
        const Rgba expected = share >= fill ? kBackground : share < 0.5f ? kRed : kBlue;
        EXPECT_TRUE(Near(At(gl, {-400 + 800 * share, 0}), expected, 4))
            << "at " << share << " of the bar: " << At(gl, {-400 + 800 * share, 0});
    }
}

INSTANTIATE_TEST_SUITE_P(Amounts, FilledImageTest,
                         ::testing::Values(1.0f, 0.75f, 0.5f, 0.2f, 0.0f));

TEST(CanvasImageTest, TintMultipliesTheSpriteAndAlphaBlendsOverWhatIsBelow) {
    SPRINT_GL_CONTEXT_OR_SKIP(gl, kWidth, kHeight);
    const PngFile opaque({{200, 100, 240, 255}}, 4, 4);
    const PngFile halfClear({{255, 255, 255, 128}}, 4, 4);
    CanvasScene scene;
    GameObject* tinted = scene.Box("tinted", {-200, 0}, {200, 200}, {128, 255, 64, 255});
    scene.SetSprite(*tinted, opaque.path());
    scene.Box("under", {200, 0}, {200, 200}, kBlue);
    GameObject* over = scene.Box("over", {200, 0}, {200, 200}, kRed);
    scene.SetSprite(*over, halfClear.path());
    SceneRenderer previews;
    CanvasRenderer renderer(kFont, previews);
    DrawFrame(scene.world, renderer);
    // Each channel is sprite * tint / 255: 200 * 128 / 255 = 100, 100 * 255 / 255 = 100 and 240 *
    // 64 / 255 = 60.
    EXPECT_TRUE(Near(At(gl, {-200, 0}), {100, 100, 60, 255})) << At(gl, {-200, 0});
    // The white sprite takes the red tint and keeps its alpha of 128, so red weighs 128 and the
    // blue below 127, giving (130, 29, 119). Integer division rounds down, which Near's tolerance
    // absorbs. Near compares alpha as well, so the result must read back opaque.
    const Rgba mixed{static_cast<uint8_t>((230 * 128 + 30 * 127) / 255),
                     static_cast<uint8_t>((20 * 128 + 40 * 127) / 255),
                     static_cast<uint8_t>((20 * 128 + 220 * 127) / 255), 255};
    EXPECT_TRUE(Near(At(gl, {200, 0}), mixed)) << At(gl, {200, 0}) << " vs " << mixed;
}

// A scroll view 400 wide; its content strip 1000 wide runs past both of its sides.
TEST(CanvasScrollTest, ContentIsCutToTheScrollViewAndNothingElseIs) {
    SPRINT_GL_CONTEXT_OR_SKIP(gl, kWidth, kHeight);
    CanvasScene scene;
    GameObject* view = scene.Node("view", scene.canvas->transform(), {0, 0}, {400, 300});
    view->AddComponent<ScrollRect>();
    GameObject* strip = scene.Box("strip", {100, 0}, {1000, 200}, kGreen, view->transform());
    // Relative to the strip's centre at 100 the tile sits at -200 and spans -300..-100, across the
    // view's left edge at -200. So -190 shows yellow while -260, still on the tile, must be cut.
    scene.Box("tile", {-300, 0}, {200, 100}, kYellow, strip->transform());
    // Created after the view, so it also shows that the clip is lifted again for later siblings.
    scene.Box("outsider", {0, 400}, {1000, 100}, kRed);
    SceneRenderer previews;
    CanvasRenderer renderer(kFont, previews);
    DrawFrame(scene.world, renderer);
    EXPECT_TRUE(Near(At(gl, {0, 0}), kGreen));
    EXPECT_TRUE(Near(At(gl, {-190, 0}), kYellow)) << "a tile inside the view";
    for (const float x : {-260.0f, -400.0f, 260.0f, 500.0f})
        EXPECT_TRUE(Near(At(gl, {x, 0}), kBackground)) << "content drawn outside the view at " << x;
    EXPECT_TRUE(Near(At(gl, {-480, 400}), kRed)) << "a widget outside any scroll view is not cut";
    EXPECT_TRUE(Near(At(gl, {480, 400}), kRed));
}

TEST(CanvasBatchTest, PicturesAndTextsOfOneFrameShareOneDrawUntilAClipIntervenes) {
    SPRINT_GL_CONTEXT_OR_SKIP(gl, kWidth, kHeight);
    const PngFile first({kRed}, 4, 4), second({kBlue}, 4, 4);
    CanvasScene scene;
    for (int i = 0; i < 6; ++i) {
        GameObject* box =
            scene.Box("box" + std::to_string(i), {-400.0f + 160 * i, 600}, {120, 120}, kWhite);
        // Boxes 0 and 3 stay plain, 1 and 4 take the first picture, 2 and 5 the second. With a
        // label between them, neither a change of picture nor a switch to text may end the batch.
        if (i % 3) scene.SetSprite(*box, (i % 3 == 1 ? first : second).path());
        scene.Label("label" + std::to_string(i), "A" + std::to_string(i), {-400.0f + 160 * i, 400},
                    {140, 120}, kGreen, 60);
    }
    SceneRenderer previews;
    CanvasRenderer renderer(kFont, previews);
    DrawFrame(scene.world, renderer);
    EXPECT_EQ(renderer.drawCalls(), 1);
    EXPECT_TRUE(Near(At(gl, {-240, 600}), kRed)) << "the batch draws what it gathered";

    GameObject* view = scene.Node("view", scene.canvas->transform(), {0, -400}, {400, 300});
    view->AddComponent<ScrollRect>();
    scene.Box("inside", {0, 0}, {100, 100}, kWhite, view->transform());
    scene.Box("after", {0, -800}, {100, 100}, kWhite);
    DrawFrame(scene.world, renderer);
    // The count covers the latest frame only; added to the first frame's single draw it would be
    // 4. The box after the view needs its own draw because the clip has changed back.
    EXPECT_EQ(renderer.drawCalls(), 3) << "before the view, inside it, after it";
}

TEST(CanvasVisibilityTest, HiddenObjectsDisabledWidgetsAndCanvasesDrawNothing) {
    SPRINT_GL_CONTEXT_OR_SKIP(gl, kWidth, kHeight);
    CanvasScene scene;
    GameObject* inactive = scene.Box("inactive", {-300, 0}, {100, 100}, kRed);
    // Placed at its parent's centre, so the probe at (-300, 0) covers both the inactive object and
    // its child.
    scene.Box("underInactive", {0, 0}, {100, 100}, kRed, inactive->transform());
    inactive->SetActive(false);
    scene.Box("disabled", {0, 0}, {100, 100}, kRed)->GetComponent<Image>()->SetEnabled(false);
    GameObject* off = scene.Canvas("Off", 0);
    scene.Box("underDisabledCanvas", {300, 0}, {100, 100}, kRed, off->transform());
    off->GetComponent<engine::Canvas>()->SetEnabled(false);
    // Box always starts a widget under some canvas, so this one is built there and then moved out
    // to have none above it.
    scene.Box("noCanvas", {0, -300}, {100, 100}, kRed)->transform()->SetParent(nullptr, true);
    // The control: without it a renderer that drew nothing at all would pass.
    scene.Box("shown", {0, 300}, {100, 100}, kGreen);
    SceneRenderer previews;
    CanvasRenderer renderer(kFont, previews);
    DrawFrame(scene.world, renderer);
    for (const Vector2 p : {Vector2(-300, 0), Vector2(0, 0), Vector2(300, 0), Vector2(0, -300)})
        EXPECT_TRUE(Near(At(gl, p), kBackground)) << p.x << "," << p.y;
    EXPECT_TRUE(Near(At(gl, {0, 300}), kGreen));
}

}  // namespace
