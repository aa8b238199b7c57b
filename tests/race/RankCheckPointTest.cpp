/*
 * Checks how rank checkpoints count runners, show the player's place and hand the crown to the
 * leader. Tests build a TrackScene, put checkpoints along the track and push runners through them
 * one at a time, so the order of arrival is fixed by the test. Each checkpoint keeps its own count
 * in RankNum, while the crown and the number of finished runners belong to the shared game
 * controller. The last test checks that starting a race clears the counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "race/FinishLine.h"
#include "race/RankCheckPoint.h"
#include "tests/race/TrackScene.h"

namespace {

// Adds the crown to the track fixture; both helpers work on the scene passed in, since each test
// builds its own.
class RankCheckPointTest : public TrackTest {
  protected:
    // The crown as the scene holds it: hidden until a checkpoint gives it a leader.
    static engine::GameObject* AddCrown(TrackScene& scene) {
        engine::GameObject* crown = scene.world.CreateGameObject("Crown");
        crown->SetActive(false);
        scene.game->Crown = crown;
        return crown;
    }
    // The crown hangs on the animated model, not on the runner's root object, so the animator's
    // transform is the parent to compare.
    static bool Wears(const Runner& runner, const engine::GameObject& crown) {
        return crown.transform()->parent() == runner.animator->transform();
    }
};

TEST_F(RankCheckPointTest, CountsRunnersInArrivalOrderAndCrownsTheFirst) {
    TrackScene scene(3);
    scene.AddHud();
    scene.StartScene();
    engine::GameObject* crown = AddCrown(scene);
    auto* checkPoint = scene.Add<RankCheckPoint>("RankCheckPoint", 1);
    // Position and scale are unlike a fresh transform's, so a crown that was merely attached would
    // fail the checks at the end.
    checkPoint->crownPos = engine::Vector3(0.25f, 1.75f, -0.5f);
    checkPoint->crownScale = engine::Vector3(-0.75f, 0.75f, 0.5f);
    const Runner& first = scene.runners[2];
    // The player's runner comes third: its place is 3.
    const int order[] = {2, 1, 0};
    for (int i = 0; i < 3; ++i) {
        scene.Push(scene.runners[order[i]], 1.0f);
        SCOPED_TRACE(std::string("after ") + TrackScene::kNames[order[i]]);
        EXPECT_EQ(checkPoint->RankNum, i + 1);
        // Stays 0 while the NPCs pass and becomes 3 when the player's runner is counted third.
        EXPECT_EQ(scene.ShownPlace(), order[i] == 0 ? 3 : 0) << "only the player's place";
        ASSERT_TRUE(Wears(first, *crown)) << "the leader keeps the crown";
    }
    EXPECT_TRUE(crown->activeSelf());
    EXPECT_EQ(crown->transform()->localPosition(), checkPoint->crownPos);
    EXPECT_EQ(crown->transform()->localScale(), checkPoint->crownScale);
}

// The crown goes to whoever is first at any checkpoint until someone finishes. After that the
// checkpoints still count, but the crown and the shown place are frozen.
TEST_F(RankCheckPointTest, CrownChangesHandsUntilTheFirstRunnerFinishes) {
    TrackScene scene(2);
    scene.AddHud();
    scene.StartScene();
    engine::GameObject* crown = AddCrown(scene);
    auto* early = scene.Add<RankCheckPoint>("RankCheckPoint", 1);
    auto* middle = scene.Add<RankCheckPoint>("RankCheckPoint", 3);
    auto* late = scene.Add<RankCheckPoint>("RankCheckPoint", 5);
    const Runner& me = scene.runners[0];
    const Runner& tom = scene.runners[1];

    scene.Push(me, 1.0f);
    EXPECT_TRUE(Wears(me, *crown));
    EXPECT_EQ(scene.ShownPlace(), 1);
    scene.Push(tom, 3.0f);  // through the first checkpoint second, the next one first
    EXPECT_EQ(early->RankNum, 2);
    EXPECT_EQ(middle->RankNum, 1);
    EXPECT_TRUE(Wears(tom, *crown));

    // Called directly, so Tom finishes without having to be pushed along the rest of the track.
    FinishLine::OnRunnerEntered(*tom.controller);
    ASSERT_EQ(scene.game->ArriveTheEndNum, 1);
    scene.Push(me, 2.0f);
    EXPECT_EQ(middle->RankNum, 2) << "still counted";
    // The player has just been counted second here, so an update would have shown 2.
    EXPECT_EQ(scene.ShownPlace(), 1) << "but the place no longer shown";
    scene.Push(me, 2.0f);
    EXPECT_EQ(late->RankNum, 1);
    // The player is first at this checkpoint, which before the finish would have moved the crown.
    EXPECT_TRUE(Wears(tom, *crown)) << "nor the leader crowned";
}

// Counting depends on the tag containing "Player", crowning on being a runner with a count of
// exactly 1. A tagged object that is no runner therefore uses up first place, and the runner
// behind it gets no crown.
TEST_F(RankCheckPointTest, CountsTaggedCollidersAndCrownsOnlyRunners) {
    struct Case {
        const char* name;
        const char* firstTag;
        bool firstIsRunner;
        int countAfterFirst;
    };
    const Case cases[] = {
        {"runner tagged Player", "NpcPlayer", true, 1},
        {"tagged mover without a runner", "Player", false, 1},
        {"runner whose tag lacks Player", "Body", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so neither the count nor the crown carries over.
        TrackScene scene(2);
        scene.StartScene();
        engine::GameObject* crown = AddCrown(scene);
        auto* checkPoint = scene.Add<RankCheckPoint>("RankCheckPoint", 1);
        const Runner& second = scene.runners[0];
        if (c.firstIsRunner) {
            const Runner& first = scene.runners[1];
            first.object()->SetTag(c.firstTag);
            scene.Push(first, 1.0f);
            EXPECT_EQ(Wears(first, *crown), c.countAfterFirst == 1);
        } else {
            engine::GameObject* mover = scene.world.CreateGameObject("Cart");
            mover->SetTag(c.firstTag);
            auto* body = mover->AddComponent<engine::CharacterController>();
            scene.Frames();
            body->Move(engine::Vector3(0, 0, 1));
            scene.Frames(2);
            EXPECT_FALSE(crown->activeSelf());
        }
        EXPECT_EQ(checkPoint->RankNum, c.countAfterFirst);
        scene.Push(second, 1.0f);
        EXPECT_EQ(checkPoint->RankNum, c.countAfterFirst + 1);
        // In the "Body" case the first runner was not counted, so the second one arrives as number
        // 1 and is crowned.
        EXPECT_EQ(Wears(second, *crown), c.countAfterFirst == 0) << "only a count of 1 crowns";
    }
}

// The destroyed checkpoint stands in the middle of the list, so clearing has to get past it to
// reach the last one.
TEST_F(RankCheckPointTest, StarGameClearsEveryCheckpointOfTheRace) {
    TrackScene scene(1);
    auto* a = scene.Add<RankCheckPoint>("RankCheckPoint", 1);
    auto* b = scene.Add<RankCheckPoint>("RankCheckPoint", 3);
    auto* gone = scene.Add<RankCheckPoint>("RankCheckPoint", 5);
    scene.game->RankCheckPointsList = {a, gone, b};
    scene.StartScene();
    // Set by hand to values other than 0, so no runner has to be pushed through first.
    a->RankNum = 5;
    b->RankNum = 2;
    scene.world.Destroy(gone->gameObject());
    scene.game->StarGame();
    EXPECT_EQ(a->RankNum, 0);
    EXPECT_EQ(b->RankNum, 0);
}

}  // namespace
