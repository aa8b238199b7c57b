/*
 * Draws small scenes into a 64 by 64 GL surface and reads pixels back to judge projection, light,
 * fog, camera order, shadows, draw counts and visibility. A test puts cameras and renderers into a
 * World, calls Draw, and looks at the pixel where a camera projects a chosen point. Draw is not
 * handed a world, because the renderer finds the live ones itself; tests that loop over whole
 * scenes therefore use a local World for each case. Screen size, render settings and time scale
 * are global, so the fixture sets them back after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/render/gl/GlTestContext.h"

using namespace engine;

namespace {

using Pixel = test::Rgba;
using Shape = MeshRenderer::Shape;

constexpr int kSize = 64;
constexpr Color kBlack{0, 0, 0, 1};

// The pixel is the colour lit by some amount of light: same hue, any brightness from
// dim to full.
::testing::AssertionResult LitAs(const Pixel& pixel, const Color& color) {
    // The amount of light is worked out from the brightest channel, and all three channels must
    // then fit it within 4 steps. For (0.1, 0.6, 0.5) the pixel (13, 77, 64) gives light 0.50 and
    // passes, while (40, 77, 64) fails on red. The floor of 0.3 rejects black, which would
    // otherwise fit any colour. `color` needs a channel above 0, since the brightest one is a
    // divisor.
    const float brightest = std::max({color.r, color.g, color.b});
    const float seen = std::max({pixel.r, pixel.g, pixel.b}) / 255.0f;
    const float light = seen / brightest;
    const float wanted[] = {color.r, color.g, color.b};
    const int got[] = {pixel.r, pixel.g, pixel.b};
    for (int c = 0; c < 3; ++c)
        if (light < 0.3f || std::abs(got[c] - wanted[c] * light * 255) > 4)
            return ::testing::AssertionFailure() << pixel << " is not (" << color.r << ", "
                                                 << color.g << ", " << color.b << ") lit";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Is(const Pixel& pixel, const Color& color) {
    // For colours that no light changes, such as background and fog: the value itself must match,
    // with 2 steps of 255 left for rounding.
    const float wanted[] = {color.r, color.g, color.b};
    const int got[] = {pixel.r, pixel.g, pixel.b};
    for (int c = 0; c < 3; ++c)
        if (std::abs(got[c] - wanted[c] * 255) > 2)
            return ::testing::AssertionFailure()
                   << pixel << " is not (" << color.r << ", " << color.g << ", " << color.b << ")";
    return ::testing::AssertionSuccess();
}

// From 0 for black to 765 for white, for comparing how light or dark two pixels are whatever their
// hue.
int Brightness(const Pixel& p) {
    return p.r + p.g + p.b;
}

class SceneRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        context_ = test::GlTestContext::Open(kSize, kSize, &error);
        if (!context_) GTEST_SKIP() << "no GL ES 3.0 context: " << error;
        savedWidth_ = Screen::width();
        savedHeight_ = Screen::height();
        // Seen uses screen points as pixel coordinates, so Screen has to have the size of the
        // surface.
        Screen::SetSize(kSize, kSize);
        RenderSettings::Reset();
        renderer_ = std::make_unique<SceneRenderer>();
    }
    void TearDown() override {
        // Without a context SetUp stops before saving the screen size, and going on would set the
        // screen to the initial 0 by 0.
        if (!renderer_) return;
        // Goes first, while context_ is still open, because GL objects can only be deleted through
        // a current context.
        renderer_.reset();
        Screen::SetSize(savedWidth_, savedHeight_);
        RenderSettings::Reset();
        // The particle test changes the time scale, and a test that fails half-way must not leave
        // time standing still for the next one.
        Time::SetTimeScale(1);
    }

    Camera* AddCamera(const Vector3& position, const Vector3& euler = {0, 0, 0},
                      const Color& background = kBlack) {
        GameObject* object = world_.CreateGameObject("camera");
        object->transform()->SetPosition(position);
        object->transform()->SetEulerAngles(euler);
        auto* camera = object->AddComponent<Camera>();
        camera->backgroundColor = background;
        return camera;
    }
    MeshRenderer* AddMesh(Shape shape, const Color& color, const Vector3& position,
                          const Vector3& scale = {1, 1, 1}, Transform* parent = nullptr) {
        // The position is set in world space even under a parent, while the scale is relative to
        // that parent.
        GameObject* object = world_.CreateGameObject("mesh", parent);
        object->transform()->SetPosition(position);
        object->transform()->SetLocalScale(scale);
        auto* mesh = object->AddComponent<MeshRenderer>();
        mesh->shape = shape;
        mesh->color = color;
        return mesh;
    }
    void Draw(float seconds = 1.0f / 60) { renderer_->Draw(viewport_, seconds); }
    Pixel At(int x, int y) const { return context_->Pixel(x, y); }
    Pixel Centre() const { return At(kSize / 2, kSize / 2); }
    // The pixel where a camera sees a world point.
    Pixel Seen(const Camera& camera, const Vector3& world) const {
        // The casts drop the fraction, giving the pixel that contains the point. A point out of
        // view would give coordinates outside the surface, so callers choose points the camera can
        // see.
        const Vector3 screen = camera.WorldToScreenPoint(world);
        return At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    World world_;
    // Declared before renderer_, so it is destroyed after it.
    std::unique_ptr<test::GlTestContext> context_;
    std::unique_ptr<SceneRenderer> renderer_;
    Viewport viewport_{0, 0, kSize, kSize};

  private:
    int savedWidth_ = 0;
    int savedHeight_ = 0;
};

TEST_F(SceneRendererTest, EachShapeShowsItsColourWhereTheCameraProjectsIt) {
    const Color background{0.1f, 0.2f, 0.3f, 1};
    Camera* camera = AddCamera({1, 2, -6}, {10, 8, 0}, background);
    struct Case {
        Shape shape;
        Color color;
        Vector3 where;
    };
    // Off the view's axis on purpose: a mirrored or stretched projection misses them.
    const Case cases[] = {
        {Shape::Cube, {1, 0, 0, 1}, {-1.2f, 1.2f, 0}},
        {Shape::Sphere, {0.1f, 0.6f, 0.5f, 1}, {1.5f, 0.2f, 0}},
        {Shape::Capsule, {0.9f, 0.8f, 0.2f, 1}, {-1.0f, -0.6f, 1}},
        {Shape::Cylinder, {0.3f, 0.3f, 1.0f, 1}, {2.2f, 2.2f, 2}},
    };
    for (const Case& c : cases) AddMesh(c.shape, c.color, c.where, {0.6f, 0.6f, 0.6f});
    Draw();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        EXPECT_TRUE(LitAs(Seen(*camera, c.where), c.color));
        // Reflects the shape's place in the plane x = 1, where the camera stands: the cube at x =
        // -1.2 goes to 2 - (-1.2) = 3.2. Only background may be there, so an image flipped left to
        // right fails.
        const Vector3 mirrored{2 * camera->transform()->position().x - c.where.x, c.where.y,
                               c.where.z};
        EXPECT_TRUE(Is(Seen(*camera, mirrored), background)) << "nothing on the other side";
    }
}

TEST_F(SceneRendererTest, FlatShapesFaceTheirDocumentedSide) {
    struct Case {
        Shape shape;
        Vector3 eye;  // where the camera stands, looking at the origin
        Vector3 euler;
    };
    const Case cases[] = {
        {Shape::Plane, {0, 4, 0}, {90, 0, 0}},  // a plane faces +y
        {Shape::Quad, {0, 0, -3}, {0, 0, 0}},   // a quad faces -z
    };
    for (const Case& c : cases) {
        // Each case has its own world, whose objects are gone at the end of the pass. Otherwise
        // the second case would be drawn with the first one's camera and mesh still present.
        World world;
        RenderSettings::Reset();
        GameObject* object = world.CreateGameObject("eye");
        object->transform()->SetPosition(c.eye);
        object->transform()->SetEulerAngles(c.euler);
        object->AddComponent<Camera>()->backgroundColor = kBlack;
        auto* mesh = world.CreateGameObject("flat")->AddComponent<MeshRenderer>();
        mesh->shape = c.shape;
        mesh->color = {1, 1, 1, 1};
        Draw();
        // Lit from its front: brighter than the ambient share of white.
        EXPECT_GT(Brightness(Centre()), 3 * 160) << static_cast<int>(c.shape);
    }
}

TEST_F(SceneRendererTest, FogHidesTheFarAndColoursTheSky) {
    const Color fog{0.8f, 0.3f, 0.6f, 1};
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(fog);
    RenderSettings::SetFogDistances(5, 20);
    // The camera's own background is blue and must not show anywhere: with fog on, the sky takes
    // the fog's colour instead.
    Camera* camera = AddCamera({0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1});
    const Color red{1, 0, 0, 1};
    // x / z is -0.2, 0 and 0.2, so the cubes stand side by side on the screen and none covers
    // another.
    const Vector3 near{-0.6f, 0, 3}, middle{0, 0, 12.5f}, far{0.6f * 10, 0, 30};
    AddMesh(Shape::Cube, red, near, {0.5f, 0.5f, 0.5f});
    AddMesh(Shape::Cube, red, middle, {2, 2, 2});
    AddMesh(Shape::Cube, red, far, {3, 3, 3});
    Draw();
    EXPECT_TRUE(Is(At(kSize / 2, kSize - 1), fog)) << "the sky is the fog colour";
    EXPECT_TRUE(Is(At(0, 0), fog));
    EXPECT_TRUE(LitAs(Seen(*camera, near), red)) << "nearer than the fog start";
    EXPECT_TRUE(Is(Seen(*camera, far), fog)) << "past the fog end";
    const Pixel half = Seen(*camera, middle - Vector3(0, 0, 1));  // its front, 11.5 away
    // The cube has no blue of its own, so blue measures the fog alone. If fog grows linearly from
    // 5 to 20, its share at 11.5 is 6.5 / 15 = 0.43, or about 66 of the fog's 153, between the
    // bounds of 40 and 133.
    EXPECT_GT(half.b, 40) << "part fog";
    EXPECT_LT(half.b, fog.b * 255 - 20) << "part cube";
}

TEST_F(SceneRendererTest, CamerasDrawInRisingDepthTheLastOnTop) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    // Two scenes far apart, each seen by one camera.
    AddMesh(Shape::Cube, red, {0, 0, 0});
    AddMesh(Shape::Cube, green, {100, 0, 0});
    // Both cameras look straight at their own cube from 4 away and fill the same viewport, so the
    // centre pixel tells which of them drew last.
    Camera* redEye = AddCamera({0, 0, -4});
    Camera* greenEye = AddCamera({100, 0, -4});
    struct Case {
        int redDepth, greenDepth;
        Color onTop;
    };
    // The first case agrees with the order in which the cameras were created and the second goes
    // against it, so creation order cannot pass both. The second also has a negative depth, which
    // must sort below the positive one.
    for (const Case& c : {Case{0, 1, green}, Case{3, -2, red}}) {
        redEye->depth = c.redDepth;
        greenEye->depth = c.greenDepth;
        Draw();
        EXPECT_TRUE(LitAs(Centre(), c.onTop)) << c.redDepth << " vs " << c.greenDepth;
    }
    greenEye->SetEnabled(false);
    Draw();
    EXPECT_TRUE(LitAs(Centre(), red)) << "a disabled camera draws nothing";
}

TEST_F(SceneRendererTest, ASkinnedBodyFollowsItsBones) {
    Camera* camera = AddCamera({0, 1.5f, -5});
    GameObject* model = world_.CreateGameObject("model");
    GameObject* hips = world_.CreateGameObject("hips", model->transform());
    hips->transform()->SetLocalPosition({0, 1, 0});
    GameObject* bone = world_.CreateGameObject("bone", hips->transform());
    bone->transform()->SetLocalPosition({0, 1, 0});
    auto* body = model->AddComponent<SkinnedMeshRenderer>();
    body->rootBone = hips->transform();
    // One bone makes one capsule, from the hips at (0, 1, 0) to the bone at (0, 2, 0); the first
    // probe below is its middle, y = 1.5.
    body->bones = {bone->transform()};
    body->boneRadius = 0.15f;
    body->color = {0.9f, 0.4f, 0.1f, 1};

    Draw();
    EXPECT_TRUE(LitAs(Seen(*camera, {0, 1.5f, 0}), body->color)) << "upright";
    EXPECT_TRUE(Is(Seen(*camera, {1, 1, 0}), kBlack));

    bone->transform()->SetLocalPosition({1.2f, 0, 0});  // the bone swings to the side
    Draw();
    // The capsule now runs from (0, 1, 0) to (1.2, 1, 0). The point at x = 1 lies inside it, while
    // the one at y = 1.8 is 0.8 above the axis, far beyond the radius of 0.15.
    EXPECT_TRUE(LitAs(Seen(*camera, {1, 1, 0}), body->color)) << "swung";
    EXPECT_TRUE(Is(Seen(*camera, {0, 1.8f, 0}), kBlack)) << "nothing left where it was";
}

TEST_F(SceneRendererTest, BodiesCastASoftShadowThatFadesAsTheyRise) {
    // Looking straight down at a white ground with a body standing on it.
    Camera* camera = AddCamera({0, 6, 0}, {90, 0, 0});
    AddMesh(Shape::Plane, {1, 1, 1, 1}, {0, 0, 0});
    GameObject* model = world_.CreateGameObject("model");
    GameObject* hips = world_.CreateGameObject("hips", model->transform());
    hips->transform()->SetLocalPosition({0, 0.9f, 0});
    GameObject* foot = world_.CreateGameObject("foot", hips->transform());
    foot->transform()->SetLocalPosition({0.3f, -0.85f, 0});
    auto* body = model->AddComponent<SkinnedMeshRenderer>();
    body->rootBone = hips->transform();
    body->bones = {foot->transform()};
    body->boneRadius = 0.02f;  // thin, so the shadow shows around it

    Draw();
    // A corner of the view, far from the body, gives the brightness of ground without shadow.
    const int ground = Brightness(At(2, 2));
    // Beside the hips, inside the shadow's reach.
    const Vector3 beside{-0.2f, 0, 0.15f};
    // The point is on the side away from the foot, which reaches to x = 0.3, so the thin bone does
    // not cover it. Camera and point stay put, so the same pixel serves for both draws.
    const Vector3 screen = camera->WorldToScreenPoint(beside);
    const auto x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
    const int standing = Brightness(At(x, y));
    EXPECT_LT(standing, ground - 60) << "a shadow under the body";

    // The model stays at y = 0, so the fading has to come from the height of the bones: the foot
    // goes from 0.9 - 0.85 = 0.05 to 1.05.
    hips->transform()->SetLocalPosition({0, 1.9f, 0});  // a jump: the foot one unit up
    Draw();
    const int risen = Brightness(At(x, y));
    EXPECT_GT(risen, standing + 20) << "fainter when the body is off the ground";
    // Still darker than bare ground: at this height the shadow is weaker but not gone.
    EXPECT_LT(risen, ground);
}

TEST_F(SceneRendererTest, SameShapesCostOneDrawWhateverTheirNumber) {
    struct Case {
        int cubes, spheres, seeThroughCubes, expectedDraws;
    };
    // Objects share a draw when they have the same shape and are alike in being opaque or
    // see-through. In the last case 60 + 25 + 7 = 92 objects take three draws, because the
    // see-through cubes cannot join the opaque ones.
    const Case cases[] = {{1, 0, 0, 1}, {60, 0, 0, 1}, {60, 25, 0, 2}, {60, 25, 7, 3}};
    for (const Case& c : cases) {
        World world;
        Camera* camera = world.CreateGameObject("eye")->AddComponent<Camera>();
        camera->transform()->SetPosition({0, 0, -30});
        // Lays the objects out in rows of ten, with i / 10 as a whole-number division: i = 37 goes
        // to x = 2, three rows above y. The starting heights -6, 1 and 5 keep the three groups
        // apart.
        const auto add = [&](int count, Shape shape, float alpha, float y) {
            for (int i = 0; i < count; ++i) {
                auto* mesh = world.CreateGameObject("m")->AddComponent<MeshRenderer>();
                mesh->shape = shape;
                mesh->color = {1, 1, 1, alpha};
                mesh->transform()->SetPosition({(i % 10) - 5.0f, y + i / 10, 0});
            }
        };
        add(c.cubes, Shape::Cube, 1, -6);
        add(c.spheres, Shape::Sphere, 1, 1);
        add(c.seeThroughCubes, Shape::Cube, 0.5f, 5);
        Draw();
        // The count starts again with each Draw, so the draws of earlier cases do not add to it.
        EXPECT_EQ(renderer_->drawCalls(), c.expectedDraws)
            << c.cubes << " cubes, " << c.spheres << " spheres, " << c.seeThroughCubes
            << " see-through cubes";
    }
}

TEST_F(SceneRendererTest, WhatIsHiddenIsNotDrawn) {
    AddCamera({0, 0, -4});
    GameObject* parent = world_.CreateGameObject("parent");
    MeshRenderer* mesh =
        AddMesh(Shape::Cube, {1, 1, 1, 1}, {0, 0, 0}, {1, 1, 1}, parent->transform());
    struct Case {
        const char* what;
        bool parentActive, selfActive, enabled;
    };
    // Each case switches off exactly one of the three, so each has to be enough by itself to hide
    // the mesh.
    const Case cases[] = {{"disabled renderer", true, true, false},
                          {"inactive object", true, false, true},
                          {"inactive parent", false, true, true}};
    for (const Case& c : cases) {
        parent->SetActive(c.parentActive);
        mesh->gameObject()->SetActive(c.selfActive);
        mesh->SetEnabled(c.enabled);
        Draw();
        EXPECT_TRUE(Is(Centre(), kBlack)) << c.what;
        // Black pixels alone could also come from a mesh drawn out of sight; a count of 0 shows
        // that nothing was submitted.
        EXPECT_EQ(renderer_->drawCalls(), 0) << c.what;
    }
    // Restores all three switches, which shows that hiding leaves no lasting mark on the mesh or
    // on the renderer.
    parent->SetActive(true);
    mesh->gameObject()->SetActive(true);
    mesh->SetEnabled(true);
    Draw();
    EXPECT_FALSE(Is(Centre(), kBlack)) << "shown again";
}

TEST_F(SceneRendererTest, CanvasSubtreesAreLeftToDrawSubtree) {
    AddCamera({0, 0, -4});
    GameObject* canvas = world_.CreateGameObject("canvas");
    canvas->AddComponent<Canvas>();
    GameObject* preview = world_.CreateGameObject("preview", canvas->transform());
    const Color teal{0.1f, 0.7f, 0.6f, 1};
    AddMesh(Shape::Sphere, teal, {0, 0, 0}, {2, 2, 2}, preview->transform());

    Draw();
    EXPECT_TRUE(Is(Centre(), kBlack)) << "under a Canvas";
    // The camera looks straight at the sphere, so it is left out for being under the Canvas and
    // not for being out of view.
    EXPECT_EQ(renderer_->drawCalls(), 0);

    // Shows x and y from -2 to 2. The sphere has diameter 2 and so takes up the middle half of the
    // width, covering the centre pixel and leaving the corner at (1, 1) black.
    const glm::mat4 view = glm::orthoLH_NO(-2.0f, 2.0f, -2.0f, 2.0f, -10.0f, 10.0f);
    // The quaternion takes w first, so this is the identity rotation.
    renderer_->DrawSubtree(*preview->transform(), view, Quaternion(1, 0, 0, 0), viewport_);
    EXPECT_TRUE(LitAs(Centre(), teal));
    EXPECT_TRUE(Is(At(1, 1), kBlack)) << "only the preview is drawn";
    // DrawSubtree adds to the count that Draw began: 0 from the world, then 1 for the sphere.
    EXPECT_EQ(renderer_->drawCalls(), 1) << "counted since Draw";
}

TEST_F(SceneRendererTest, ParticlesAppearOnceEmittedAndNotWhileTimeStands) {
    AddCamera({0, 0, -3});
    auto* emitter = world_.CreateGameObject("sparks")->AddComponent<ParticleSystem>();
    // One frame of 0.1 s at this rate makes about 40 particles, enough to colour the centre at
    // once, and the lifetime of 2 s keeps them alive for it.
    emitter->emission.rateOverTime = 400;
    emitter->startLifetime = 2;
    emitter->startColor = {0, 1, 0, 1};
    ASSERT_TRUE(emitter->isPlaying());

    Time::SetTimeScale(0);
    // Draw is still told that 0.1 s passed, so the time scale of 0 has to be applied inside the
    // renderer. Ignoring it would emit about 200 particles over the five frames.
    for (int frame = 0; frame < 5; ++frame) Draw(0.1f);
    EXPECT_TRUE(Is(Centre(), kBlack)) << "time stands still: nothing emitted";

    Time::SetTimeScale(1);
    Draw(0.1f);
    const Pixel seen = Centre();
    EXPECT_GT(seen.g, 80) << "sparks";
    EXPECT_LT(seen.r, 10);
}

}  // namespace
