// Saved progress at and past the ends of its range, on the real scene: the level
// holds at the highest int instead of wrapping into a level that cannot load, a
// negative one plays as the first normal level, and a next-day time near the end of
// the calendar is written in a form the next launch reads back.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "flow/RunnerLoadController.h"
#include "progress/GameData.h"
#include "tests/scenarios/LiveRace.h"
#include "ui/UI_Level.h"

namespace {

std::vector<std::string> BarLabels() {
    std::vector<std::string> labels;
    for (const auto& tip : UI_Level::LevelInstance->planTips) labels.push_back(tip->text);
    return labels;
}

std::vector<std::string> BlockFrom(int64_t first) {
    std::vector<std::string> labels;
    for (int64_t i = 0; i < UI_Level::kBlockSize; ++i) labels.push_back(std::to_string(first + i));
    return labels;
}

std::vector<std::string> Errors(const nlohmann::json& state) {
    std::vector<std::string> errors;
    for (const auto& line : state["log"])
        if (line.get<std::string>().rfind("[error]", 0) == 0) errors.push_back(line);
    return errors;
}

TEST(SavedValuesScenarioTest, ALevelAtEitherEndOfTheRangeStillRacesAndNeverWraps) {
    struct Case {
        const char* name;
        int saved;
        int plays;  // the level the race is played as
        int64_t firstLabel;
    };
    const Case cases[] = {
        {"OneBelowTheTop", INT_MAX - 1, INT_MAX - 1, INT_MAX - 1},
        {"TheTop", INT_MAX, INT_MAX, INT_MAX - 1},
        {"Negative", -5, GameData::kFirstNormalLevel, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiveRace race;
        ASSERT_TRUE(race.Run("prefs set FirstGame int 1\nprefs set Level int " +
                             std::to_string(c.saved) + "\nrestart\nframes 2"));
        EXPECT_EQ(BarLabels(), BlockFrom(c.firstLabel));
        EXPECT_TRUE(RunnerLoadController::Instance->nowLevelGo) << "a layout was loaded";
        ASSERT_TRUE(race.Run("bot perfect\nclick StartBtn\nuntil racing 10\nuntil results"))
            << "the race ends";
        const nlohmann::json results = race.State();
        const bool won = !results["ranking"].empty() && results["ranking"][0]["name"] == "Me";
        const int64_t next = won ? std::min<int64_t>(int64_t{c.plays} + 1, INT_MAX) : c.saved;
        EXPECT_EQ(results["prefs"]["Level"], next);
    }
}

TEST(SavedValuesScenarioTest, ANextDayTimeAtTheEndOfTheCalendarIsWrittenReadably) {
    LiveRace race;
    ASSERT_TRUE(race.Run(
        "prefs set FirstGame int 1\nprefs set Level int 1\nrestart\nuntil ready 30\n"
        "clock set \"9999-12-31 10:00:00\"\nclick tomorrowBtn\nuntil tomorrow 5\nframes 1"));
    const nlohmann::json opened = race.State();
    EXPECT_EQ(opened["prefs"]["TomorrowRewardTime"], "9999-12-31 23:59:59");

    ASSERT_TRUE(
        race.Run("clock advance 1e15\nclock advance 1e15\nclock advance 1e15\n"
                 "restart\nuntil ready 30\nclick tomorrowBtn\nuntil tomorrow 5\nframes 2"));
    const nlohmann::json reopened = race.State();
    EXPECT_EQ(reopened["prefs"]["TomorrowRewardTime"], "9999-12-31 23:59:59");
    EXPECT_TRUE(Errors(reopened).empty()) << reopened["log"];
}

}  // namespace
