// A gold level on the real scene: the start tap counts the level as played at once, the
// coins picked up are paid as the runner reaches them, the gold results show how many,
// and declining them pays nothing more.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"
#include "flow/RunnerGameController.h"
#include "progress/GameData.h"
#include "tests/scenarios/LiveRace.h"
#include "ui/RunnerUIController.h"
#include "ui/UI_Rank.h"

namespace {

constexpr int kSavedGold = 10;

// The gold as another reader of the file sees it.
int PrefsFileGold(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    int gold = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "SELECT int_value FROM prefs WHERE key = 'Gold'",
            [](void* into, int, char** values, char**) {
                *static_cast<int*>(into) = std::stoi(values[0]);
                return 0;
            },
            &gold, nullptr);
    }
    sqlite3_close(db);
    return gold;
}

TEST(GoldLevelTest, CoinsArePaidDuringTheRaceAndDecliningPaysNothingMore) {
    LiveRace race;
    ASSERT_TRUE(race.Run("prefs set Level int 3\nprefs set FirstGame int 1\nprefs set Gold int " +
                         std::to_string(kSavedGold) + "\nrestart\nframes 2"));
    const nlohmann::json ready = race.State();
    EXPECT_EQ(ready["level_kind"], "Gold_Type");
    EXPECT_EQ(ready["runners"].size(), 1u) << "the player runs alone";

    ASSERT_TRUE(race.Run("bot perfect\nclick StartBtn"));
    EXPECT_EQ(race.State()["prefs"]["Level"], 4) << "raised by the start tap, before the race";

    // Every coin reaches the saved total as it is picked up, not at the results.
    int paidWhileRacing = 0;
    int coinsCounted = 0;
    ASSERT_TRUE(race.Watch(120 * 60, [&] {
        const RunnerGameController& game = *RunnerGameController::Instance;
        if (game.GameStart) {
            paidWhileRacing = GameData::Gold() - kSavedGold;
            coinsCounted = game.GuanqiaGoldNum;
        }
        return LiveRace::Holds("results");
    }));
    EXPECT_GT(coinsCounted, 0) << "the gold layout lays coins on the player's lane";
    EXPECT_EQ(paidWhileRacing, coinsCounted);

    const nlohmann::json results = race.State();
    EXPECT_EQ(results["panels"], nlohmann::json::array({"OutGame", "GoldJiesuan"}));
    EXPECT_EQ(results["prefs"]["Gold"], kSavedGold + coinsCounted);
    EXPECT_EQ(RunnerUIController::Instance->UI_Rank->GoldNum->text, std::to_string(coinsCounted));
    EXPECT_TRUE(results["ranking"].empty()) << "a gold level has no ranking table";

    // The race end's interstitial covers the results until it closes.
    ASSERT_TRUE(race.Run("wait 2\nclick GoldThanksBtn\nuntil ready 30\nframes 60"));
    const nlohmann::json after = race.State();
    EXPECT_EQ(after["prefs"]["Gold"], kSavedGold + coinsCounted);
    EXPECT_EQ(after["prefs"]["Level"], 4);
    EXPECT_EQ(after["level_kind"], "Normal_Type") << "level 4 is a normal level";
}

// The coins of a gold race reach the file together when the race ends: a commit or two
// for the whole race instead of one per coin, and nothing left unsaved at the finish.
TEST(GoldLevelTest, TheRacesCoinsAreSavedTogetherWhenItEnds) {
    LiveRace race;
    ASSERT_TRUE(
        race.Run("prefs set Level int 3\nprefs set FirstGame int 1\nrestart\nframes 2\n"
                 "bot perfect\nclick StartBtn"));
    engine::PrefsStore& store = race.driver().session().store();
    const uint64_t atStart = store.committedWrites();
    uint64_t commitsWhileRacing = 0;
    int coins = 0;
    bool started = false;
    bool unsavedAtFinish = true;
    ASSERT_TRUE(race.Watch(120 * 60, [&] {
        const RunnerGameController& game = *RunnerGameController::Instance;
        if (game.GameStart) {
            started = true;
            commitsWhileRacing = store.committedWrites() - atStart;
            coins = game.GuanqiaGoldNum;
            return false;
        }
        unsavedAtFinish = store.HasUnsavedChanges();
        return started;
    }));
    EXPECT_GT(coins, 10);
    EXPECT_EQ(commitsWhileRacing, 0u) << "held until the finish";
    EXPECT_FALSE(unsavedAtFinish) << "saved at the finish";
    EXPECT_EQ(store.committedWrites() - atStart, 1u);
    EXPECT_EQ(PrefsFileGold(store.path()), coins);
}

}  // namespace
