#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/ModelView.h"
#include "tests/engine/render/gl/CanvasSceneFixture.h"

using namespace engine;
using namespace canvas_test;

namespace {

const Rgba kFrame{40, 60, 120, 255}, kCover{230, 20, 20, 255};

// A cube far from the canvas, filmed into a 400 × 400 frame at canvas (0, 200); a
// later sibling covers the frame's right quarter.
TEST(CanvasModelViewTest, ModelIsDrawnInsideItsWidgetInDrawOrder) {
    SPRINT_GL_CONTEXT_OR_SKIP(gl, kWidth, kHeight);
    CanvasScene scene;
    GameObject* stage = scene.world.CreateGameObject("stage");
    stage->transform()->SetPosition({10, -100, 0});
    GameObject* cube = scene.world.CreateGameObject("cube", stage->transform());
    cube->transform()->SetLocalPosition({0, 1, 0});
    auto* mesh = cube->AddComponent<MeshRenderer>();
    mesh->color = {0.1f, 0.9f, 0.2f, 1};
    GameObject* frame = scene.Box("frame", {0, 200}, {400, 400}, kFrame);
    auto* view = frame->AddComponent<ModelView>();
    view->model = stage->transform();
    view->viewHeight = 2;  // the unit cube fills the middle half of the frame
    scene.Box("cover", {150, 200}, {100, 400}, kCover);
    scene.Frame();
    SceneRenderer scene3d;
    CanvasRenderer renderer(kFont, scene3d);
    DrawFrame(scene.world, renderer);

    const Rgba middle = At(gl, {-40, 200});
    EXPECT_GT(middle.g, 120) << "the cube's green: " << middle;
    EXPECT_LT(middle.r, 90) << middle;
    EXPECT_TRUE(Near(At(gl, {-170, 200}), kFrame)) << "the frame around the cube";
    EXPECT_TRUE(Near(At(gl, {150, 200}), kCover)) << "a later widget covers the model";
    EXPECT_TRUE(Near(At(gl, {0, -100}), kBackground)) << "nothing of the model outside its frame";
}

// A sphere's middle faces whoever looks at it. A camera along +z (a race camera behind
// the runners) sees it lit; a preview from any side must show it as bright, or the
// shop's runners stand dark with their backs to the light.
TEST(CanvasModelViewTest, APreviewLightsTheModelAsACameraAlongZDoes) {
    SPRINT_GL_CONTEXT_OR_SKIP(gl, kWidth, kHeight);
    CanvasScene scene;
    GameObject* stage = scene.world.CreateGameObject("stage");
    stage->transform()->SetPosition({10, -100, 0});
    GameObject* ball = scene.world.CreateGameObject("ball", stage->transform());
    ball->transform()->SetLocalPosition({0, 1, 0});
    auto* mesh = ball->AddComponent<MeshRenderer>();
    mesh->shape = MeshRenderer::Shape::Sphere;
    mesh->color = {0.8f, 0.8f, 0.8f, 1};
    GameObject* eye = scene.world.CreateGameObject("camera");
    eye->transform()->SetPosition({10, -99, -4});
    eye->AddComponent<Camera>();
    auto* view = scene.Box("frame", {0, 200}, {400, 400}, kFrame)->AddComponent<ModelView>();
    view->model = stage->transform();
    scene.Frame();
    SceneRenderer scene3d;
    CanvasRenderer renderer(kFont, scene3d);

    glViewport(0, 0, kWidth, kHeight);
    scene3d.Draw(scene.world, {0, 0, kWidth, kHeight}, 1.0f / 60);
    const Rgba byCamera = gl.Pixel(kWidth / 2, kHeight / 2);
    for (const float yaw : {180.0f, 205.0f, 90.0f, 0.0f}) {
        view->yaw = yaw;
        DrawFrame(scene.world, renderer);
        const Rgba inPreview = At(gl, {0, 200});
        EXPECT_NEAR(inPreview.r + inPreview.g + inPreview.b, byCamera.r + byCamera.g + byCamera.b,
                    12)
            << "seen from yaw " << yaw << ": " << inPreview << " against " << byCamera;
    }
}

}  // namespace
