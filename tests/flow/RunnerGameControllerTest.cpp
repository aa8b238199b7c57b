/*
 * Drives RunnerGameController through a race, from creation to replay, and checks what each phase
 * leaves behind: runner poses and states, camera, fog, scenery and counters. The tests build a
 * RaceScene, put stale or unusual values on it, trigger one phase and then step frames, because
 * the runner reset, the countdown and the podium spread their work over several frames. Saved
 * preferences outlive a single scene, so a value that a scene must read is written before that
 * scene is built. Timed checks compare the engine clock with the sum of the waits and allow a
 * small number of frames for rounding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Color.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "flow/RunnerGameController.h"
#include "tests/flow/RaceScene.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The podium places, by finishing place, in world units.
const Vector3 kPodium[3] = {
    {-2.77f, 2.0f, -33.0f}, {-1.341f, 1.768943f, -33.0f}, {-4.58f, 1.538f, -33.0f}};

class RunnerGameControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { FreshLaunch(); }
    // Unbinds the preference store, so that values saved by one test do not stay bound for the
    // next.
    void TearDown() override { engine::PlayerPrefs::Bind(nullptr); }
};

TEST_F(RunnerGameControllerTest, CreationPublishesLoadsAndDestroyClears) {
    // Written before the scene exists, because the saved lists are parsed while it is created. The
    // "#" separates the entries, so "0#4" has to come back as the list {0, 4}.
    engine::PlayerPrefs::SetString(GameData::kAllUnlockSkinKey, "0#4");
    auto scene = std::make_unique<RaceScene>(1);
    EXPECT_EQ(RunnerGameController::Instance, scene->game);
    EXPECT_EQ(RunnerLoadController::Instance, scene->loader);
    EXPECT_EQ(CamerasController::Instance, scene->camera);
    ASSERT_NE(scene->loadedProfile, nullptr) << "the profile comes from \"PlayerInfo\"";
    EXPECT_EQ(GameData::UnlockSkins(), (std::vector<int>{0, 4})) << "saved lists parsed";

    scene->world.Destroy(scene->game->gameObject());
    scene->world.Destroy(scene->loader->gameObject());
    scene->world.Destroy(scene->camera->gameObject());
    // The Instance pointers are read only after a frame has run, so the test does not demand that
    // they clear inside Destroy itself.
    scene->Frames();
    EXPECT_EQ(RunnerGameController::Instance, nullptr);
    EXPECT_EQ(RunnerLoadController::Instance, nullptr);
    EXPECT_EQ(CamerasController::Instance, nullptr);
}

// The reset works through the runners in list order. With three runners, frame 1 places runner 0,
// frame 3 places runner 2, and frame 4 writes PlayerNum = 3 and clears isFirst and the gold count.
TEST_F(RunnerGameControllerTest, DelyPlacesOneRunnerPerFrameThenCountsThem) {
    for (const int count : {1, 3, 5}) {
        SCOPED_TRACE("runners: " + std::to_string(count));
        RaceScene scene(count);
        scene.Frames();  // scene start: the reset waits one frame
        for (Runner& runner : scene.runners) {
            // Each runner is pushed out of place on purpose, with the effect left on, so that a
            // reset that skipped it would show.
            runner.node()->SetLocalPosition(Vector3(0.2f, 0, 7));
            runner.bip->SetLocalPosition(Vector3(0.5f, 1, 0));  // within the drift limit
            runner.effect->Effect_xuli->SetActive(true);
        }
        // No count can give -1, so this value shows whether PlayerNum has been written yet.
        scene.game->PlayerNum = -1;
        scene.game->isFirst = true;
        scene.game->GuanqiaGoldNum = 9;

        // A runner counts as placed only when its root, its bip offset, its effect and its
        // animation state are all reset. The bip loses its sideways 0.5 but is still expected at
        // height 1.
        const auto placed = [&](const Runner& runner) {
            return runner.node()->localPosition() == Vector3(0, 0, 0) &&
                   runner.bip->localPosition() == Vector3(0, 1, 0) &&
                   !runner.effect->Effect_xuli->activeSelf() && runner.InState("Idle");
        };
        for (int frame = 1; frame <= count; ++frame) {
            scene.Frames();
            // Comparing with i < frame checks both sides: earlier runners must be done, and later
            // ones must still be untouched.
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(placed(scene.runners[i]), i < frame)
                    << "frame " << frame << " runner " << i;
            EXPECT_EQ(scene.game->PlayerNum, -1) << "counted only after the last runner";
            EXPECT_TRUE(scene.game->isFirst);
        }
        scene.Frames();
        EXPECT_EQ(scene.game->PlayerNum, count);
        EXPECT_FALSE(scene.game->isFirst);
        EXPECT_EQ(scene.game->GuanqiaGoldNum, 0);
    }
}

// The release comes after Z_Time, then Podium_Time, then one more second. The three cases
// therefore expect 5.5 s, 2.5 s and 3.0 s, which tells the two profile values apart from fixed
// waits.
TEST_F(RunnerGameControllerTest, RaceIsReleasedAfterIntroAndCountdown) {
    struct Case {
        float zTime;
        float podiumTime;
    };
    for (const Case c : {Case{2.5f, 2.0f}, Case{1.0f, 0.5f}, Case{0.25f, 1.75f}}) {
        SCOPED_TRACE("Z_Time " + std::to_string(c.zTime) + ", Podium_Time " +
                     std::to_string(c.podiumTime));
        auto profile = std::make_shared<PlayerInfo>();
        profile->Z_Time = c.zTime;
        profile->Podium_Time = c.podiumTime;
        RaceScene scene(3, profile);
        scene.StartScene();
        // These are leftovers of a finished race. StarGame has to overwrite the counters and
        // speeds at once, while the Arrived state must last until the release.
        for (Runner& runner : scene.runners) {
            PlayerController& r = *runner.controller;
            r.speed = 9;
            r.IsJump = true;
            r.NPCCoutDwon_Time = 1;
            r.ArrivedSpeed = 0;
            r.RankTime = 4;
            r.isCoutTime = false;
            r.CurrentState = PlayerStates::Arrived;
            r.IQ = 8;
            r.IQJumpTime = 0;
        }
        // Taken before the start, so that any movement during the intro can be measured against
        // it.
        std::vector<float> startZ;
        for (const Runner& runner : scene.runners) startZ.push_back(runner.node()->position().z);

        const double pressed = engine::Time::time();
        scene.game->StarGame();
        for (const Runner& runner : scene.runners) {
            const PlayerController& r = *runner.controller;
            EXPECT_EQ(r.speed, profile->speedInit);
            EXPECT_FALSE(r.IsJump);
            EXPECT_EQ(r.NPCCoutDwon_Time, 0);
            EXPECT_EQ(r.ArrivedSpeed, profile->ArrivedSpeed);
            EXPECT_EQ(r.RankTime, 0);
            EXPECT_TRUE(r.isCoutTime);
            EXPECT_GT(r.IQJumpTime, 0) << "the jump skill is judged at every start";
        }

        bool chargedUp = false;
        // The predicate doubles as a check on every frame before the release. It returns before
        // those checks once GameStart is set, since from then on the runners are allowed to run.
        const bool released = scene.RunUntil([&] {
            if (scene.game->GameStart) return true;
            for (size_t i = 0; i < scene.runners.size(); ++i) {
                const Runner& runner = scene.runners[i];
                EXPECT_EQ(runner.node()->position().z, startZ[i]) << "moved before the release";
                EXPECT_EQ(runner.controller->RankTime, 0) << "time counted before the release";
                EXPECT_EQ(runner.controller->CurrentState, PlayerStates::Arrived);
            }
            // Kept true once seen, because the effect is on for only part of the wait and is off
            // again at the release.
            chargedUp = chargedUp || scene.runners[0].effect->Effect_xuli->activeSelf();
            return false;
        });
        ASSERT_TRUE(released);
        // Each of the three steps ends on a frame boundary, and the second shot takes its
        // first step in the frame after the first one completes.
        EXPECT_NEAR(engine::Time::time() - pressed, c.zTime + c.podiumTime + 1.0f, 2.5f * kFrame);
        EXPECT_TRUE(chargedUp) << "charge-up shown during the countdown";
        for (const Runner& runner : scene.runners) {
            EXPECT_FALSE(runner.effect->Effect_xuli->activeSelf());
            EXPECT_EQ(runner.controller->CurrentState, PlayerStates::Run);
            EXPECT_TRUE(runner.InState("run"));
        }

        scene.Frames(10);
        for (size_t i = 0; i < scene.runners.size(); ++i) {
            EXPECT_GT(scene.runners[i].node()->position().z, startZ[i]) << "runs once released";
            EXPECT_GT(scene.runners[i].controller->RankTime, 0);
        }
    }
}

// ToPodium waits 0.3 s, then puts one finisher per frame on the places in RankList order. A normal
// race adds a camera shot and a 2 s wait, while a gold race ends the step right after its single
// place.
TEST_F(RunnerGameControllerTest, PodiumPlacesTheFinishersOnePerFrame) {
    struct Case {
        const char* name;
        GuanQiaType kind;
        int runners;
    };
    const Case cases[] = {
        {"normal, five runners", GuanQiaType::Normal_Type, 5},
        {"normal, three runners", GuanQiaType::Normal_Type, 3},
        {"normal, two runners", GuanQiaType::Normal_Type, 2},
        {"normal, the player alone", GuanQiaType::Normal_Type, 1},
        {"gold, the player alone", GuanQiaType::Gold_Type, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaceScene scene(c.runners);
        scene.StartScene();
        // Set after scene start, so the kind that the podium step reads is the one from the case.
        scene.loader->nowGuanQiaType = c.kind;
        const bool normal = c.kind == GuanQiaType::Normal_Type;
        // Finish order: the last runner first.
        for (int i = c.runners - 1; i >= 0; --i) {
            // Filling the list backwards makes finishing order differ from runner order. With five
            // runners the places go to runners 4, 3 and 2, and the differing x values keep the
            // starting points apart.
            scene.game->RankList.push_back(scene.runners[i].controller);
            scene.runners[i].node()->SetPosition(Vector3(static_cast<float>(i), 0, 50));
        }
        scene.closeUp->SetEnabled(true);
        const Vector3 cameraBefore = scene.cameraNode->position();
        const int places = std::min(c.runners, 3);

        const double calledAt = engine::Time::time();
        scene.game->ToPodium();
        // Counts the finishers standing on their own place, not on just any place, so a swapped
        // pair would lower the count. The i < 3 test comes first and keeps the index inside
        // kPodium.
        const auto placedCount = [&] {
            int placed = 0;
            for (size_t i = 0; i < scene.game->RankList.size(); ++i)
                if (i < 3 && Near(scene.game->RankList[i]->transform()->position(), kPodium[i]))
                    ++placed;
            return placed;
        };
        ASSERT_TRUE(scene.RunUntil([&] { return placedCount() > 0; }));
        EXPECT_NEAR(engine::Time::time() - calledAt, 0.3, 1.5 * kFrame) << "after 0.3 s";
        EXPECT_FALSE(scene.closeUp->IsEnabled()) << "close-up camera off before the podium";
        // The first finisher is already placed on entry, so each pass checks the count and then
        // steps to the next. The step after the last place gives the camera shot its frame.
        for (int expected = 1; expected <= places; ++expected) {
            EXPECT_EQ(placedCount(), expected);
            for (int i = 0; i < expected; ++i)
                EXPECT_TRUE(
                    scene.game->RankList[i]->playerAnimator->GetCurrentAnimatorStateInfo(0).IsName(
                        "Idle"));
            scene.Frames();
        }
        EXPECT_EQ(placedCount(), places);
        // Finishers from fourth place on have no podium entry and must keep the z of 50 given
        // above.
        for (int i = 3; i < c.runners; ++i)
            EXPECT_EQ(scene.game->RankList[i]->transform()->position().z, 50) << "stays put";

        if (normal) {
            EXPECT_FALSE(Near(scene.cameraNode->position(), cameraBefore))
                << "podium shot after the last place";
            // The two stretches of 1.9 s and 0.2 s lie on either side of the 2 s mark, so the step
            // must still be running after the first and be finished after the second.
            scene.Frames(static_cast<int>(1.9f / kFrame));
            EXPECT_TRUE(scene.Running(*scene.game, "PodiumStep")) << "2 s before the results";
            scene.Frames(static_cast<int>(0.2f / kFrame));
            EXPECT_FALSE(scene.Running(*scene.game, "PodiumStep"));
        } else {
            EXPECT_EQ(scene.cameraNode->position(), cameraBefore) << "no podium shot";
            EXPECT_FALSE(scene.Running(*scene.game, "PodiumStep")) << "results at once";
        }
    }
}

// Names with several digits show which one decides: "Scene25" has the colour of 5 and not of 2,
// and "Scene62" that of 2 and not of 6. Names with no digit, or with only 3, 7, 8 and 9, take the
// default colour.
TEST_F(RunnerGameControllerTest, FogColourFollowsTheDigitsOfTheSceneryName) {
    struct Case {
        const char* scenery;
        const char* colour;
    };
    const Case cases[] = {
        {"Scene1", "#06FFEAFF"},    {"Scene4", "#06FFEAFF"},  {"Scene5", "#06FFEAFF"},
        {"Scene25", "#06FFEAFF"},   {"Scene2", "#B8FFF9ff"},  {"Scene62", "#B8FFF9ff"},
        {"Scene6", "#335f90ff"},    {"Scene36", "#335f90ff"}, {"Scene", "#00D8FFFF"},
        {"Scene3789", "#00D8FFFF"}, {"", "#00D8FFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenery);
        EXPECT_EQ(RunnerGameController::FogColorFor(c.scenery), c.colour);
        // The same mapping is checked a second time through ChangeScene, where the name comes from
        // the scenery object and the result lands in the render settings.
        RaceScene scene(1);
        scene.AddScenery(c.scenery);
        scene.game->ChangeScene();
        EXPECT_EQ(engine::RenderSettings::fogColor(), engine::Color::ParseHtmlString(c.colour));
    }
}

TEST_F(RunnerGameControllerTest, ChangeSceneShowsOneSceneryAndHidesTheCrown) {
    RaceScene scene(1);
    std::vector<GameObject*> sceneries = {scene.AddScenery("Scene1"), scene.AddScenery("Scene2"),
                                          scene.AddScenery("Scene6")};
    GameObject* gold = scene.world.CreateGameObject("jinbiScene");
    scene.game->jinbiScene = gold;
    GameObject* crown = scene.world.CreateGameObject("Crown");
    scene.game->Crown = crown;

    crown->SetActive(true);
    scene.Frames();  // scene start hides every scenery, then shows one
    // The gold scenery is part of the list, so a single size check proves that exactly one of the
    // four is visible.
    const auto shown = [&] {
        std::vector<GameObject*> active;
        for (GameObject* s : sceneries)
            if (s->activeSelf()) active.push_back(s);
        if (gold->activeSelf()) active.push_back(gold);
        return active;
    };
    std::set<GameObject*> drawn;
    for (int race = 0; race < 20; ++race) {
        // Race 0 checks the draw made by scene start, and later races call ChangeScene themselves.
        // The crown is switched on each time, or its hiding would be tested only once.
        if (race > 0) {
            crown->SetActive(true);
            scene.game->ChangeScene();
        }
        const auto active = shown();
        ASSERT_EQ(active.size(), 1u) << "race " << race;
        EXPECT_NE(active[0], gold);
        EXPECT_FALSE(crown->activeSelf());
        EXPECT_EQ(
            engine::RenderSettings::fogColor(),
            engine::Color::ParseHtmlString(RunnerGameController::FogColorFor(active[0]->name())));
        drawn.insert(active[0]);
    }
    // The test asks only for two different sceneries in twenty races, since the exact sequence
    // depends on the random draw.
    EXPECT_GT(drawn.size(), 1u) << "sceneries are drawn at random";

    scene.loader->nowGuanQiaType = GuanQiaType::Gold_Type;
    scene.game->ChangeScene();
    EXPECT_EQ(shown(), std::vector<GameObject*>{gold});
    // The gold scenery's name holds no digit, so the fog is the default colour.
    EXPECT_EQ(engine::RenderSettings::fogColor(), engine::Color::ParseHtmlString("#00D8FFFF"));

    scene.loader->nowGuanQiaType = GuanQiaType::Normal_Type;
    scene.game->ChangeScene();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_NE(shown()[0], gold);
}

// With one scenery the draw has no alternative, so the one that was just showing has to be shown
// again.
TEST_F(RunnerGameControllerTest, ASingleSceneryIsUsedForEveryRace) {
    RaceScene scene(1);
    GameObject* only = scene.AddScenery("Scene4");
    scene.Frames();
    for (int race = 0; race < 5; ++race) {
        scene.game->ChangeScene();
        EXPECT_TRUE(only->activeSelf());
    }
}

// The outcome is read from isFirst. After a win the hurdle list is emptied and the hurdles are
// left as they are; after a loss both stay listed and are stood up for another try at the same
// level.
TEST_F(RunnerGameControllerTest, RePlayAfterAWinOrALoss) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        RaceScene scene(3);
        scene.StartScene();
        std::vector<engine::Animator*> hurdles;
        for (int i = 0; i < 2; ++i) {
            auto* hurdle = scene.world.CreateGameObject("Kualan")->AddComponent<engine::Animator>();
            hurdle->SetController(HurdleAnimation());
            hurdle->SetBool("Down", true);
            scene.game->HurdleList.push_back(hurdle->gameObject());
            hurdles.push_back(hurdle);
        }
        for (Runner& runner : scene.runners) {
            scene.game->RankList.push_back(runner.controller);
            runner.node()->SetLocalPosition(Vector3(0, 0, 80));
        }
        scene.game->ArriveTheEndNum = 3;
        scene.game->isFirst = won;
        // Moves the camera away from its race pose, so the checks below prove that RePlay puts it
        // back.
        scene.cameraNode->SetPosition(Vector3(12, 2, -19));

        scene.game->RePlay();
        EXPECT_EQ(scene.game->HurdleList.size(), won ? 0u : 2u);
        for (engine::Animator* hurdle : hurdles)
            EXPECT_EQ(hurdle->GetBool("Down"), won) << "a lost level stands its hurdles up";
        EXPECT_TRUE(scene.game->RankList.empty());
        EXPECT_EQ(scene.game->ArriveTheEndNum, 0);
        EXPECT_TRUE(Near(scene.cameraNode->position(), scene.profile().CamertaPos));
        EXPECT_LT(DegreesBetween(scene.cameraNode->localRotation(),
                                 engine::QuaternionFromEuler(scene.profile().CamertaRot)),
                  0.01f);

        // RePlay also starts the reset over several frames. Clearing the count here shows that the
        // final 3 was written by that reset. The isFirst flag is checked only afterwards, because
        // the reset clears it at its end.
        scene.game->PlayerNum = 0;
        ASSERT_TRUE(scene.RunUntil([&] { return !scene.Running(*scene.game, "dely"); }));
        for (const Runner& runner : scene.runners)
            EXPECT_EQ(runner.node()->localPosition(), Vector3(0, 0, 0));
        EXPECT_FALSE(scene.game->isFirst);
        EXPECT_EQ(scene.game->PlayerNum, 3);
    }
}

}  // namespace
