// A fresh install plays the guided race on the real scene: it stops at two Great and
// then three Perfect regions, each time with the jump button usable and the hint
// shown, and each press of the jump button (the bot's) takes off from the region it
// stopped at. Collecting its results pays 50 and leaves the player at level 1 on the
// ready panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "flow/RunnerLoadController.h"
#include "race/JumpRegion.h"
#include "race/JumpTips.h"
#include "tests/scenarios/LiveRace.h"
#include "ui/UI_Level.h"

namespace {

struct Pause {
    JumpRegionType region = JumpRegionType::None;
    bool jumpUsable = false;
    bool hintShown = false;
};

bool operator==(const Pause& a, const Pause& b) {
    return a.region == b.region && a.jumpUsable == b.jumpUsable && a.hintShown == b.hintShown;
}

std::ostream& operator<<(std::ostream& out, const Pause& p) {
    return out << "{region " << static_cast<int>(p.region) << ", usable " << p.jumpUsable
               << ", hint " << p.hintShown << "}";
}

Pause PauseNow() {
    const RunnerUIController& hud = *RunnerUIController::Instance;
    const PlayerController* runner = LiveRace::Player();
    return {
        runner && runner->JumpRegion ? runner->JumpRegion->jumpRegionType : JumpRegionType::None,
        hud.JumpBtn && hud.JumpBtn->IsInteractable(), LiveRace::Shown(hud.Head.get())};
}

int PlaceOf(const nlohmann::json& state, const std::string& name) {
    for (const auto& row : state["ranking"])
        if (row["name"] == name) return row["place"];
    return 0;
}

// The guide pauses for every strategy: the bot answers it whatever it would do alone.
TEST(GuidedFirstRaceTest, PausesFiveTimesThenCollectingGoesToLevelOneOnTheReadyPanel) {
    constexpr auto kGreat = JumpRegionType::GreateJumpRegion;
    constexpr auto kPerfect = JumpRegionType::PrefectJumpRegion;
    const std::vector<Pause> expectedPauses = {{kGreat, true, true},
                                               {kGreat, true, true},
                                               {kPerfect, true, true},
                                               {kPerfect, true, true},
                                               {kPerfect, true, true}};
    const std::vector<int> expectedTips = {
        static_cast<int>(JumpTips::Great), static_cast<int>(JumpTips::Great),
        static_cast<int>(JumpTips::Perfect), static_cast<int>(JumpTips::Perfect),
        static_cast<int>(JumpTips::Perfect)};

    for (const std::string strategy : {"perfect", "never"}) {
        SCOPED_TRACE("bot " + strategy);
        LiveRace race;
        const nlohmann::json fresh = race.State();
        EXPECT_TRUE(fresh["prefs"]["FirstGame"].is_null());
        EXPECT_TRUE(fresh["prefs"]["Level"].is_null());
        ASSERT_TRUE(race.Run("bot " + strategy + "\nclick StartBtn\nuntil racing 30"));
        EXPECT_EQ(race.State()["game_type"], "GUIDE_TYPE");
        const engine::GameObject* guidedLayout = RunnerLoadController::Instance->nowLevelGo.get();

        std::vector<Pause> pauses;
        RunnerLog log;
        bool paused = false;
        ASSERT_TRUE(race.WatchRunner(120 * 60, log, [&] {
            const bool now = engine::Time::timeScale() == 0;
            if (now && !paused) pauses.push_back(PauseNow());
            paused = now;
            return LiveRace::Holds("results");
        }));
        EXPECT_EQ(pauses, expectedPauses);
        std::vector<int> tips;
        for (const RunnerLog::TakeOff& t : log.takeOffs) tips.push_back(t.tip);
        EXPECT_EQ(tips, expectedTips) << "one take-off per pause, graded by its region";

        const nlohmann::json results = race.State();
        EXPECT_EQ(results["prefs"]["Level"], 1) << "the guided race advances whatever the place";
        const bool won = PlaceOf(results, LiveRace::Player()->MyselfName) == 1;

        ASSERT_TRUE(race.Run("click ReceiveBtn\nuntil ready 30\nframes 120"));
        const nlohmann::json ready = race.State();
        EXPECT_EQ(ready["prefs"]["Gold"], 50);
        EXPECT_EQ(ready["prefs"]["Level"], 1);
        EXPECT_EQ(ready["panels"], nlohmann::json::array({"ReadyGame"}));
        EXPECT_EQ(ready["game_type"], "NORMAL_TYPE") << "only the first race is guided";
        // The bar fills a fifth per level of its block, from level 1 at empty.
        const int level = ready["prefs"]["Level"];
        EXPECT_FLOAT_EQ(
            UI_Level::LevelInstance->slider->value(),
            static_cast<float>((level - 1) % UI_Level::kBlockSize) / UI_Level::kBlockSize);
        // A loss stands the same hurdles up again; a win loads the next layout.
        EXPECT_EQ(RunnerLoadController::Instance->nowLevelGo.get() == guidedLayout, !won);
    }
}

}  // namespace
