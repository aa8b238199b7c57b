// The autoplay bot on the real race scene: each strategy's take-offs, graded by the
// game from where the runner was when the bot's press reached it, and what the
// JumpOnly role leaves to the script.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/bot/RaceBot.h"
#include "flow/RunnerGameController.h"
#include "race/JumpTips.h"
#include "tests/scenarios/LiveRace.h"

namespace {

constexpr int kRaceFrames = 120 * 60;
// The press goes in the frame after the bot sees the runner in the zone (2), and the
// runner takes off at the next physics step (3), or one frame later when that frame
// has no step (4): at 60 frames and 50 steps a second, no two frames in a row lack one.
constexpr int kMostFramesFromZoneToTakeOff = 4;

constexpr const char* kNormalLevel = "prefs set Level int 1\nprefs set FirstGame int 1\nrestart\n";

int TipOf(JumpTips tip) {
    return static_cast<int>(tip);
}

TEST(RaceBotTest, EachStrategyTakesOffWhereItSays) {
    struct Case {
        std::string strategy;
        int tip;  // shown at every take-off; -1: taken as soon as the zone opens
        bool jumps;
        bool clearsEveryHurdle;  // a take-off inside a region clears its hurdle
    };
    const std::vector<Case> cases = {
        {"perfect", TipOf(JumpTips::Perfect), true, true},
        {"great", TipOf(JumpTips::Great), true, true},
        {"early", -1, true, false},
        {"never", -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("bot " + c.strategy);
        LiveRace race;
        ASSERT_TRUE(race.Run(std::string(kNormalLevel) + "bot " + c.strategy + "\nclick StartBtn"));
        RunnerLog log;
        ASSERT_TRUE(
            race.WatchRunner(kRaceFrames, log, [] { return LiveRace::Holds("race_over"); }));
        const size_t hurdles = RunnerGameController::Instance->HurdleList.size();
        ASSERT_GT(hurdles, 0u);

        if (!c.jumps) {
            EXPECT_TRUE(log.takeOffs.empty());
            EXPECT_EQ(log.stops, static_cast<int>(hurdles)) << "every hurdle is knocked";
            continue;
        }
        ASSERT_EQ(log.takeOffs.size(), hurdles) << "one take-off per hurdle";
        if (c.clearsEveryHurdle) {
            EXPECT_EQ(log.stops, 0);
        }
        for (size_t i = 0; i < hurdles; ++i) {
            const RunnerLog::TakeOff& t = log.takeOffs[i];
            SCOPED_TRACE("hurdle " + std::to_string(i));
            EXPECT_NE(t.tip, TipOf(JumpTips::TooEarly)) << "every take-off is in its jump zone";
            if (c.tip >= 0) {
                EXPECT_EQ(t.tip, c.tip);
            } else {
                // Early grades wherever the zone's opening puts the runner: it is timed
                // by how soon it goes.
                EXPECT_LE(t.framesInZone, kMostFramesFromZoneToTakeOff);
            }
            // A Perfect take-off over the last hurdle is a flight, and only that one.
            const bool flight = t.tip == TipOf(JumpTips::Perfect) && i + 1 == hurdles;
            EXPECT_EQ(t.state, flight ? PlayerStates::fly : PlayerStates::Jump);
        }
    }
}

TEST(RaceBotTest, IsTheGamesBotAndALocalFactoryPutsItBack) {
    const auto installed = [] {
        const std::unique_ptr<Bot> bot = Bot::Create(BotStrategy::Never, Bot::Role::JumpOnly);
        return dynamic_cast<RaceBot*>(bot.get()) != nullptr;
    };
    EXPECT_TRUE(installed());
    {
        const Bot::FactoryRegistration none{nullptr};
        EXPECT_FALSE(Bot::Available());
    }
    EXPECT_TRUE(installed());
}

// Only `--autoplay` plays the menus: under the `bot` command the script does.
TEST(RaceBotTest, JumpOnlyRoleLeavesTheStartAndTheResultsToTheScript) {
    LiveRace race;
    ASSERT_TRUE(race.Run(std::string(kNormalLevel) + "bot perfect\nframes 300"));
    EXPECT_TRUE(LiveRace::Holds("ready"));
    EXPECT_FALSE(LiveRace::Holds("racing"));

    ASSERT_TRUE(race.Run("click StartBtn\nuntil results 120"));
    const nlohmann::json results = race.State();
    ASSERT_TRUE(race.Run("frames 300"));
    const nlohmann::json later = race.State();
    EXPECT_TRUE(LiveRace::Holds("results"));
    EXPECT_EQ(later["prefs"]["Gold"], results["prefs"]["Gold"]) << "nothing was collected";
}

}  // namespace
