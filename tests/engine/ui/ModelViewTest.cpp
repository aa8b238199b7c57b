#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/ModelView.h"

using namespace engine;

namespace {

struct ViewCase {
    const char* name;
    float yaw;
    Vector3 offset;  // world point, from the view's centre
    Vector3 clip;    // where it lands; z only compared between cases' signs
    friend void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }
};

class ModelViewProjectionTest : public ::testing::TestWithParam<ViewCase> {};

// The model node stands at (10, -100, 4); the view centres 1 above it, 2 tall, on a
// rectangle half as wide as tall: one world unit across, two high.
TEST_P(ModelViewProjectionTest, MapsTheFramedBoxOntoClipSpace) {
    World world;
    GameObject* model = world.CreateGameObject("model");
    model->transform()->SetPosition({10, -100, 4});
    GameObject* widget = world.CreateGameObject("widget");
    auto* view = widget->AddComponent<ModelView>();
    view->model = model->transform();
    view->viewHeight = 2;
    view->yaw = GetParam().yaw;
    const Vector3 centre(10, -99, 4);
    const glm::vec4 clip = view->ViewProjection(0.5f) * glm::vec4(centre + GetParam().offset, 1);
    EXPECT_NEAR(clip.w, 1, 1e-5);
    EXPECT_NEAR(clip.x, GetParam().clip.x, 1e-4);
    EXPECT_NEAR(clip.y, GetParam().clip.y, 1e-4);
    EXPECT_NEAR(clip.z, GetParam().clip.z, 1e-4);
}

// Depth is +-1 at 4 world units (twice the view's height) towards or away from the eye.
INSTANTIATE_TEST_SUITE_P(
    Points, ModelViewProjectionTest,
    ::testing::Values(ViewCase{"CentreInTheMiddle", 180, {0, 0, 0}, {0, 0, 0}},
                      ViewCase{"TopEdge", 180, {0, 1, 0}, {0, 1, 0}},
                      ViewCase{"FacingTheModelItsRightIsOnTheLeft", 180, {0.5f, 0, 0}, {-1, 0, 0}},
                      ViewCase{"InFrontOfTheModelIsNearer", 180, {0, 0, 2}, {0, 0, -0.5f}},
                      ViewCase{"FromBehindRightIsRight", 0, {0.5f, -1, 0}, {1, -1, 0}},
                      ViewCase{"FromTheSideMinusZIsRight", 90, {-1, 0, -0.5f}, {1, 0, -0.25f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModelViewTest, WithoutAModelOrASizeThereIsNothingToFrame) {
    World world;
    auto* view = world.CreateGameObject("widget")->AddComponent<ModelView>();
    EXPECT_EQ(view->ViewProjection(1), glm::mat4(1));
    GameObject* model = world.CreateGameObject("model");
    view->model = model->transform();
    EXPECT_EQ(view->ViewProjection(0), glm::mat4(1));
    world.Destroy(model);
    world.Frame(1.0f / 60, 1.0f / 60);
    EXPECT_EQ(view->ViewProjection(1), glm::mat4(1)) << "the model is gone";
}

}  // namespace
