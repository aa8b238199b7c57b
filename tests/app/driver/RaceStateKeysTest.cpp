/*
 * Checks the state keys that describe a race: left out while no scene exists, then filled from a
 * two-runner scene whose fields the test sets by hand.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "tests/app/driver/RegisteredLookup.h"
#include "tests/flow/RaceScene.h"

namespace {

TEST(RaceStateKeysTest, KeysDescribeTheRaceAndAreLeftOutWithoutIt) {
    for (const char* key : {"game_type", "level_kind", "GameStart", "runners"})
        EXPECT_EQ(Key(key), std::nullopt) << key << " without a race scene";

    FreshLaunch();
    RaceScene scene(2);
    scene.StartScene();
    // These values are written after StartScene, so that starting the scene cannot replace them.
    scene.loader->nowGuanQiaType = GuanQiaType::Gold_Type;
    scene.loader->nowGameType = GameType::GUIDE_TYPE;
    PlayerController& npc = *scene.runners[1].controller;
    npc.CurrentState = PlayerStates::Stop;
    // 4.5, 2.25 and 12.5 are exact in binary, so the JSON numbers can be compared for equality.
    npc.speed = 4.5f;
    npc.RankTime = 2.25f;
    npc.transform()->SetLocalPosition(engine::Vector3(0, 0, 12.5f));

    EXPECT_EQ(Key("game_type"), nlohmann::json("GUIDE_TYPE"));
    EXPECT_EQ(Key("level_kind"), nlohmann::json("Gold_Type"));
    EXPECT_EQ(Key("GameStart"), nlohmann::json(false));
    const auto runners = Key("runners");
    // The order matters: the optional is tested before it is read, and the size before the entries
    // are indexed.
    ASSERT_TRUE(runners && runners->is_array() && runners->size() == 2);
    EXPECT_EQ((*runners)[0]["name"], "Me");
    EXPECT_EQ((*runners)[0]["type"], "Player");
    EXPECT_EQ((*runners)[0]["state"], "Run");
    // Compared as a whole object, so an extra or missing field fails as well.
    EXPECT_EQ((*runners)[1], (nlohmann::json{{"name", "Npc1"},
                                             {"type", "Npc"},
                                             {"state", "Stop"},
                                             {"speed", 4.5f},
                                             {"z", 12.5f},
                                             {"rank_time", 2.25f}}));
    engine::PlayerPrefs::Bind(nullptr);
}

}  // namespace
