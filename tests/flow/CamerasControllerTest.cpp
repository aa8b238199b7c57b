/*
 * Drives the race camera through a RaceScene and compares its node's position and angles with the
 * values in the scene's PlayerInfo. Most tests use a scene without runners, in which a bare target
 * node takes the runner's place, and the fixture runs the scene start before the test body. From
 * there they call the camera's entry points and step frames to check the views, the following, the
 * intro and the podium shot. The close-up test builds its own scene, because it needs real
 * runners.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "flow/CamerasController.h"
#include "tests/flow/RaceScene.h"

namespace {

using engine::Vector3;

// The follow position relative to the start view.
const Vector3 kFollowShift(0.5f, 0, -2);

class CamerasControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FreshLaunch();
        // With no runners the scene leaves TagetTrans unset, so the fixture has to supply a target
        // before the first frames run.
        scene = std::make_unique<RaceScene>(0);
        target = scene->world.CreateGameObject("Target")->transform();
        target->SetPosition(Vector3(1, 0, -14));
        scene->camera->TagetTrans = target;
        scene->Frames();  // scene start
    }
    void TearDown() override { engine::PlayerPrefs::Bind(nullptr); }

    Vector3 Position() const { return scene->cameraNode->position(); }
    // Compares the angle between rotations instead of Euler components, because one rotation has
    // many Euler triples: -219.37 and 140.63 degrees about y are the same.
    bool FacesLocal(const Vector3& degrees, float tolerance = 0.01f) const {
        return DegreesBetween(scene->cameraNode->localRotation(),
                              engine::QuaternionFromEuler(degrees)) < tolerance;
    }
    Vector3 FollowPosition() const { return scene->profile().CamertaPos + kFollowShift; }

    std::unique_ptr<RaceScene> scene;
    engine::Transform* target = nullptr;
};

TEST_F(CamerasControllerTest, StartViewThenFollowPosition) {
    EXPECT_TRUE(Near(Position(), scene->profile().CamertaPos));
    EXPECT_TRUE(FacesLocal(scene->profile().CamertaRot));
    scene->camera->RePlay();
    EXPECT_TRUE(Near(Position(), FollowPosition()));
    EXPECT_TRUE(FacesLocal(scene->profile().CamertaRot));
    scene->camera->CameraInit();
    EXPECT_TRUE(Near(Position(), scene->profile().CamertaPos));
}

TEST_F(CamerasControllerTest, FollowKeepsTheOffsetOnlyWhileTheRaceRuns) {
    scene->camera->RePlay();  // takes the offset from the target's place now
    const Vector3 from = target->position();
    const Vector3 follow = Position();
    const engine::Quaternion angles = scene->cameraNode->localRotation();
    // Set by hand to skip the intro; the camera follows only while this flag is on.
    scene->game->GameStart = true;
    // Each move is measured from the first place, not from the previous step, so an error that
    // builds up from frame to frame would show. The last move changes all three axes.
    for (const Vector3 moved : {Vector3(0, 0, 0), Vector3(0, 0, 5), Vector3(1, -0.5f, 12.25f)}) {
        target->SetPosition(from + moved);
        scene->Frames();
        EXPECT_TRUE(Near(Position(), follow + moved))
            << moved.x << ", " << moved.y << ", " << moved.z;
        EXPECT_EQ(scene->cameraNode->localRotation(), angles) << "angles are left alone";
    }
    scene->game->GameStart = false;
    const Vector3 stopped = Position();
    target->SetPosition(from + Vector3(0, 0, 30));
    scene->Frames();
    EXPECT_EQ(Position(), stopped) << "a stopped race leaves the camera where it was";
}

TEST_F(CamerasControllerTest, IntroPlaysTwoShotsThenTakesTheFollowOffset) {
    const PlayerInfo& p = scene->profile();
    // Taken before PlayGame, so that the difference measured below spans the whole first shot.
    const double pressed = engine::Time::time();
    scene->camera->PlayGame();
    EXPECT_TRUE(Near(Position(), p.StarVec));
    EXPECT_TRUE(FacesLocal(p.StarRota));

    // First shot: only the world z moves, towards Z; it ends on the second shot's start.
    float lastZ = Position().z;
    ASSERT_TRUE(scene->RunUntil([&] {
        // The first shot leaves x exactly at StarVec.x, so a different x marks the cut to the
        // second. Returning here before lastZ is written leaves it with the last z of the first
        // shot. This relies on StarVec and SecondVec having different x values.
        if (Position().x != p.StarVec.x) return true;
        EXPECT_EQ(Position().y, p.StarVec.y);
        EXPECT_TRUE(FacesLocal(p.StarRota));
        EXPECT_LE(Position().z, lastZ) << "heading for Z";
        EXPECT_GE(Position().z, p.Z);
        lastZ = Position().z;
        return false;
    }));
    EXPECT_EQ(lastZ, p.Z);
    EXPECT_TRUE(Near(Position(), p.SecondVec));
    // The cut can only be seen on a frame, so the measured time may miss Z_Time by a fraction of a
    // frame or more.
    EXPECT_NEAR(engine::Time::time() - pressed, p.Z_Time, 1.5 * kFrame);

    // Second shot: position and angles towards their targets, then the follow position.
    target->SetPosition(Vector3(2, 0, -13));  // where the runner stands when the intro ends
    Vector3 lastShot = Position();
    engine::Quaternion lastAngles = scene->cameraNode->localRotation();
    ASSERT_TRUE(scene->RunUntil([&] {
        if (scene->Running(*scene->camera, "dely")) return true;
        // Sampled on every frame before "dely" runs, because by the time it does the camera has
        // already left for the follow position.
        lastShot = Position();
        lastAngles = scene->cameraNode->localRotation();
        return false;
    }));
    EXPECT_TRUE(Near(lastShot, p.SecondVecTarget, 0.01f));
    EXPECT_LT(DegreesBetween(lastAngles, engine::QuaternionFromEuler(p.SecondRotaTarget)), 0.1f);
    EXPECT_TRUE(Near(Position(), FollowPosition()));
    EXPECT_TRUE(FacesLocal(p.CamertaRot));

    // Nothing in this test sets GameStart; the intro has to do it by itself.
    ASSERT_TRUE(scene->RunUntil([&] { return scene->game->GameStart; }));
    scene->Frames(5);
    EXPECT_TRUE(Near(Position(), FollowPosition()))
        << "a runner that stands keeps the camera still";
    target->SetPosition(target->position() + Vector3(0, 0, 3));
    scene->Frames();
    EXPECT_TRUE(Near(Position(), FollowPosition() + Vector3(0, 0, 3)));
}

TEST_F(CamerasControllerTest, PodiumShotTurnsTheShortWayAndEndsOnItsTarget) {
    const PlayerInfo& p = scene->profile();
    scene->camera->PodiumMove();
    EXPECT_TRUE(Near(Position(), p.Podium_FirstPos));
    EXPECT_TRUE(FacesLocal(p.Podium_FirstRota));

    scene->Frames(static_cast<int>(p.Podium_Time / 2 / kFrame));
    // From -178 to -219.37 about y: the short way turns by -41.37, not by +318.63.
    const float turned =
        engine::DeltaAngle(p.Podium_FirstRota.y, scene->cameraNode->localEulerAngles().y);
    // DeltaAngle gives the signed difference, whichever range the Euler angle is reported in.
    // Midway it must lie between -41.37 and 0; a steady turn the long way would read about +159.
    EXPECT_LT(turned, 0);
    EXPECT_GT(turned, p.Podium_FirstPosTargetRota.y - p.Podium_FirstRota.y);

    // The casts cut off a part of a frame in each half, and the five extra frames make up for it.
    scene->Frames(static_cast<int>(p.Podium_Time / 2 / kFrame) + 5);
    EXPECT_EQ(Position(), p.Podium_FirstPosTargetPos);
    EXPECT_TRUE(FacesLocal(p.Podium_FirstPosTargetRota));
    EXPECT_EQ(scene->world.GetSystem<engine::TweenSystem>().activeCount(), 0u) << "shot completed";
}

TEST_F(CamerasControllerTest, ACameraRemovedDuringTheIntroReleasesNothing) {
    scene->camera->PlayGame();
    scene->Frames(30);
    scene->world.Destroy(scene->camera);
    // Six seconds' worth of frames, during which a leftover step of the removed camera could still
    // set GameStart.
    scene->Frames(static_cast<int>(6.0f / kFrame));
    EXPECT_EQ(CamerasController::Instance, nullptr);
    EXPECT_FALSE(scene->game->GameStart);
}

TEST(CamerasControllerCloseUpTest, PlayerTheFirstSwitchesOnTheRunnersCloseUpCamera) {
    FreshLaunch();
    RaceScene scene(2);
    scene.Frames();
    CamerasController& camera = *scene.camera;
    // The calls that must change nothing come first, while the close-up camera is still off; only
    // runner 0 carries one.
    camera.PlayerTheFirst(scene.runners[1].controller->gameObject());  // carries none
    camera.PlayerTheFirst(nullptr);
    EXPECT_FALSE(scene.closeUp->IsEnabled());
    camera.PlayerTheFirst(scene.runners[0].controller->gameObject());
    EXPECT_TRUE(scene.closeUp->IsEnabled());
    scene.game->ClosePlayerCamera();
    EXPECT_FALSE(scene.closeUp->IsEnabled());
    engine::PlayerPrefs::Bind(nullptr);
}

}  // namespace
