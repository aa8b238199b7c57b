/*
 * Checks the coins on the track: which colliders pick one up, what it pays and how it spins. The
 * pick-up tests push a tagged runner through coins and compare two totals, the race's
 * GuanqiaGoldNum and the saved GameData::Gold, which rise together. The spin test needs no runner
 * and only steps frames under different time scales.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "race/Gold.h"
#include "tests/race/TrackScene.h"
#include "ui/UI_Coin.h"

namespace {

class GoldTest : public TrackTest {
  protected:
    // Called before StartScene, so that the counter goes through scene start with the rest of the
    // scene.
    static void AddCoinCounter(TrackScene& scene) {
        scene.world.CreateGameObject("UI_Coin")->AddComponent<UI_Coin>();
    }
};

TEST_F(GoldTest, OnlyAColliderTaggedBodyPicksItUp) {
    struct Case {
        const char* tag;
        bool picked;
    };
    // The tag has to contain "Body" in that exact case, so "NpcBodyLeft" passes while "body" and
    // "Player" do not.
    const Case cases[] = {
        {"PlayerBody", true}, {"Body", true},  {"NpcBodyLeft", true},
        {"Player", false},    {"body", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("tag \"") + c.tag + "\"");
        TrackScene scene(1);
        AddCoinCounter(scene);
        engine::Ref<Gold> coin = scene.Add<Gold>("Coin", 1, 1.0f);
        scene.StartScene();
        // Starting from 4 shows that a coin adds to the total, giving 5, and does not set it to 1.
        scene.game->GuanqiaGoldNum = 4;
        // The saved gold carries over from earlier cases, so the change is compared and not the
        // total.
        const int saved = GameData::Gold();
        scene.runners[0].object()->SetTag(c.tag);
        scene.Push(scene.runners[0], 1.0f);
        EXPECT_EQ(scene.game->GuanqiaGoldNum, c.picked ? 5 : 4);
        EXPECT_EQ(GameData::Gold(), saved + (c.picked ? 1 : 0)) << "saved at once";
        EXPECT_EQ(coin == nullptr, c.picked) << "a picked coin is destroyed";
    }
}

TEST_F(GoldTest, EachCoinPaysOnceHoweverManyBodyPartsTouchIt) {
    TrackScene scene(1);
    AddCoinCounter(scene);
    const Runner& runner = scene.runners[0];
    runner.object()->SetTag("PlayerBody");
    // A second body collider riding along with the runner reaches the coins in the
    // same physics steps.
    engine::GameObject* hand = scene.world.CreateGameObject("Hand", runner.object()->transform());
    hand->SetTag("Body");
    hand->AddComponent<engine::BoxCollider>()->size = engine::Vector3(0.4f);
    // Each Ref reads as null once its coin is destroyed.
    std::vector<engine::Ref<Gold>> row;
    for (float z : {1.0f, 2.0f, 3.0f}) row.push_back(scene.Add<Gold>("Coin", z, 1.0f));
    scene.StartScene();

    scene.Push(runner, 4.0f);  // the whole row in one sweep
    EXPECT_EQ(scene.game->GuanqiaGoldNum, 3);
    EXPECT_EQ(GameData::Gold(), 3);
    for (const auto& coin : row) EXPECT_EQ(coin, nullptr);
    scene.Push(runner, -4.0f);
    EXPECT_EQ(scene.game->GuanqiaGoldNum, 3);
    EXPECT_EQ(GameData::Gold(), 3);
}

TEST_F(GoldTest, SpinsAboutItsOwnUpAxisByScaledTime) {
    for (const float timeScale : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE("time scale " + std::to_string(timeScale));
        TrackScene scene(0);
        Gold* coin = scene.Add<Gold>("Coin", 5);
        engine::Transform* node = coin->transform();
        // Tilted so that the coin's own up axis differs from the world's; a spin about the world
        // axis would swing node->up() and fail below.
        node->SetLocalEulerAngles(engine::Vector3(90, 0, 30));  // stood on its edge
        const engine::Quaternion start = node->localRotation();
        const engine::Vector3 up = node->up();
        engine::Time::SetTimeScale(timeScale);
        const int frames = 30;
        scene.Frames(frames);

        const float expected = Gold::kSpinDegreesPerSecond * frames * kFrame * timeScale;
        // Taking the start rotation off from the left leaves the turn in the coin's own frame,
        // where its up axis is y.
        const engine::Quaternion turn = glm::inverse(start) * node->localRotation();
        EXPECT_NEAR(glm::degrees(glm::angle(turn)), expected, 1e-2f);
        // At time scale 0 there is no turn, and so no meaningful axis.
        if (expected > 0) {
            const engine::Vector3 axis = glm::axis(turn);
            // The sign is dropped because the same turn may be given about either direction of the
            // axis.
            EXPECT_NEAR(std::fabs(axis.y), 1.0f, 1e-4f) << "about its local up axis";
        }
        EXPECT_NEAR(glm::length(node->up() - up), 0.0f, 1e-4f) << "its up axis stays put";
    }
}

}  // namespace
