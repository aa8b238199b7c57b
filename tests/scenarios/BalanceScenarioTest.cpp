// What the shipped tuning and layouts promise a player, on the real scene and fixed
// seeds: untimed taps never pay, a better grade at a hurdle is faster, and a replay
// after a loss is a fair race. The large sweeps behind these numbers are
// bench/balance.py's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/RunnerGameController.h"
#include "race/PlayerController.h"
#include "race/PlayerInfo.h"
#include "tests/scenarios/LiveRace.h"

namespace {

constexpr int kRaceFrames = 120 * 60;

std::string NormalLevel(int level) {
    return "prefs set Level int " + std::to_string(level) +
           "\nprefs set FirstGame int 1\nrestart\n";
}

std::vector<const PlayerController*> Npcs() {
    std::vector<const PlayerController*> npcs;
    for (const auto& runner : RunnerGameController::Instance->PlayerList)
        if (runner && runner->PlayerType == PlayerType::Npc) npcs.push_back(runner.get());
    return npcs;
}

// The player's race time of a whole race played by the bot.
float RaceTime(int level, uint32_t seed, const std::string& strategy) {
    LiveRace race(seed);
    if (!race.Run(NormalLevel(level) + "bot " + strategy + "\nclick StartBtn\nuntil results 120"))
        return -1;
    return LiveRace::Player()->RankTime;
}

struct Course {
    int level;
    uint32_t seed;
};
const std::vector<Course> kCourses = {{1, 1}, {7, 2}, {14, 3}, {19, 4}};

TEST(BalanceScenarioTest, AStartJumpNeverMakesTheRaceFaster) {
    for (const Course& c : kCourses) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const float timed = RaceTime(c.level, c.seed, "perfect");
        const float started = RaceTime(c.level, c.seed, "startjump");
        ASSERT_GT(timed, 0);
        EXPECT_GT(started, timed);
    }
}

// Race time when the player's runner is `past` units beyond the first hurdle: until
// then the two strategies differ only in the grade they took there.
float TimePastTheFirstHurdle(const Course& c, const std::string& strategy, float past) {
    LiveRace race(c.seed);
    if (!race.Run(NormalLevel(c.level) + "bot " + strategy + "\nclick StartBtn\nuntil racing"))
        return -1;
    float first = 1e9f;
    for (const auto& hurdle : RunnerGameController::Instance->HurdleList)
        if (hurdle) first = std::min(first, hurdle->transform()->position().z);
    const PlayerController* runner = LiveRace::Player();
    if (!race.Watch(kRaceFrames, [&] { return runner->transform()->position().z > first + past; }))
        return -1;
    return runner->RankTime;
}

TEST(BalanceScenarioTest, APerfectJumpAtAHurdleGainsTimeOverAGreatOne) {
    constexpr float kPast = 6.0f;  // landed, and short of the next jump zone
    for (const Course& c : kCourses) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const float perfect = TimePastTheFirstHurdle(c, "perfect", kPast);
        const float great = TimePastTheFirstHurdle(c, "great", kPast);
        ASSERT_GT(perfect, 0);
        ASSERT_GT(great, 0);
        EXPECT_LT(perfect, great);
    }
}

// NPCs that finish first stand past the line while the others run; a speed-up they
// draw there must not give them a head start in the replay.
TEST(BalanceScenarioTest, AReplayAfterALossStartsWithNoNpcBoosted) {
    bool tried = false;
    for (uint32_t seed = 1; seed <= 10 && !tried; ++seed) {
        LiveRace race(seed);
        // A long level: the NPCs wait past the line while the player knocks every hurdle.
        ASSERT_TRUE(race.Run(NormalLevel(20) + "bot never\nclick StartBtn\nuntil results 120"));
        const std::vector<const PlayerController*> npcs = Npcs();
        if (std::none_of(npcs.begin(), npcs.end(), [](auto* npc) { return npc->SpeedUp; }))
            continue;  // no speed-up left pending by this race: nothing to carry over
        tried = true;
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_TRUE(race.Run("click ReplayBtn\nuntil ready 30\nclick StartBtn\nuntil racing"));
        const PlayerInfo& profile = *RunnerGameController::Instance->playerInfo;
        for (int frame = 0; frame < 3; ++frame) {
            for (const PlayerController* npc : Npcs()) {
                EXPECT_FALSE(npc->SpeedUp) << npc->MyselfName;
                EXPECT_LT(npc->speed, profile.speedInit + profile.AddSpeed_Btn / 2)
                    << npc->MyselfName << " started boosted";
            }
            ASSERT_TRUE(race.Run("frames 1"));
        }
    }
    EXPECT_TRUE(tried) << "no seed left an NPC's speed-up pending after the race";
}

}  // namespace
