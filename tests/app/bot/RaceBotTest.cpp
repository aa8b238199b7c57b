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

constexpr const char* kNormalLevel = "prefs set Level int 1\nprefs set FirstGame int 1\nrestart\n";

int TipOf(JumpTips tip) {
    return static_cast<int>(tip);
}

TEST(RaceBotTest, EachStrategyTakesOffWhereItSays) {
    struct Case {
        std::string strategy;
        int tip;                 // shown at every take-off, one per hurdle; -1: no take-off at all
        bool clearsEveryHurdle;  // a take-off inside a region clears its hurdle
    };
    const std::vector<Case> cases = {
        {"perfect", TipOf(JumpTips::Perfect), true},
        {"great", TipOf(JumpTips::Great), true},
        {"late", TipOf(JumpTips::TooLate), false},
        {"early", TipOf(JumpTips::TooEarly), false},
        // No reaction error: it presses as the runner reaches the Perfect region's middle.
        {"human:0", TipOf(JumpTips::Perfect), true},
        {"never", -1, false},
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

        if (c.tip < 0) {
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
            EXPECT_EQ(t.tip, c.tip);
            // A Perfect take-off over the last hurdle is a flight, and only that one.
            const bool flight = t.tip == TipOf(JumpTips::Perfect) && i + 1 == hurdles;
            EXPECT_EQ(t.state, flight ? PlayerStates::fly : PlayerStates::Jump);
        }
    }
}

// The untimed strategies: a tap at the release, and taps whenever a take-off could follow.
TEST(RaceBotTest, StartJumpTapsAtTheReleaseAndMashWheneverTheRunnerCanJump) {
    for (const std::string strategy : {"startjump", "mash"}) {
        SCOPED_TRACE("bot " + strategy);
        LiveRace race;
        ASSERT_TRUE(race.Run(std::string(kNormalLevel) + "bot " + strategy + "\nclick StartBtn"));
        RunnerLog log;
        ASSERT_TRUE(
            race.WatchRunner(kRaceFrames, log, [] { return LiveRace::Holds("race_over"); }));
        const size_t hurdles = RunnerGameController::Instance->HurdleList.size();
        ASSERT_FALSE(log.takeOffs.empty());
        EXPECT_EQ(log.takeOffs.front().tip, TipOf(JumpTips::TooEarly));
        if (strategy == "mash") {
            EXPECT_GT(log.takeOffs.size(), 2 * hurdles) << "jumps on open track too";
        } else {
            EXPECT_LE(log.takeOffs.size(), hurdles + 1) << "one tap, then one per hurdle at most";
        }
    }
}

TEST(RaceBotTest, IsTheGamesBotAndALocalFactoryPutsItBack) {
    const auto installed = [] {
        const std::unique_ptr<Bot> bot =
            Bot::Create(BotStrategy{BotTiming::Never}, Bot::Role::JumpOnly);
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
