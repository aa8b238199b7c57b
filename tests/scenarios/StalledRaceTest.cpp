// A race that cannot end, run to its end: a layout whose finish stands beside the
// lanes (the launch check refuses one; this one got past it) is ended by the race
// flow controller's watchdog with one error line naming the layout, and the results
// follow as after any race.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "flow/RaceAssetCheck.h"
#include "tests/engine/prefs/PrefsTestDir.h"
#include "tests/engine/services/CapturedLog.h"
#include "tests/scenarios/LiveRace.h"

namespace {

namespace fs = std::filesystem;

// The shipped assets, with Level002's finish moved 60 m to the side of the track.
class FinishOutOfReach {
  public:
    FinishOutOfReach() : previous_(engine::Resources::Root()) {
        const fs::path root = dir_.path() / "assets";
        fs::copy(SPRINT_ASSET_DIR, root, fs::copy_options::recursive);
        const fs::path file = root / "Level" / "Level002.json";
        nlohmann::json layout = nlohmann::json::parse(std::ifstream(file));
        for (nlohmann::json& node : layout["children"])
            if (node["name"] == "TheEnd") node["position"][0] = 60;
        std::ofstream(file, std::ios::trunc) << layout.dump();
        engine::Resources::SetRoot(root.string());
        engine::Resources::ClearCache();
    }
    ~FinishOutOfReach() {
        engine::Resources::SetRoot(previous_);
        engine::Resources::ClearCache();
    }

  private:
    prefs_test::TempDir dir_;
    std::string previous_;
};

TEST(StalledRaceTest, TheWatchdogEndsItNamingTheLayoutAndTheResultsFollow) {
    const FinishOutOfReach assets;
    const log_test::CapturedLog log;
    LiveRace race;
    const int limit = static_cast<int>(RaceAssetCheck::kLongestRaceSeconds) + 60;
    ASSERT_TRUE(
        race.Run("prefs set Level int 2\nprefs set FirstGame int 1\nrestart\n"
                 "bot never\nclick StartBtn\nuntil results " +
                 std::to_string(limit)));
    std::vector<std::string> named;
    for (const std::string& line : log->Texts(engine::LogLevel::Error))
        if (line.find("Level002") != std::string::npos) named.push_back(line);
    ASSERT_EQ(named.size(), 1u) << "one line naming the layout";
    EXPECT_NE(named[0].find("not over after"), std::string::npos) << named[0];
    const nlohmann::json results = race.State();
    ASSERT_FALSE(results["runners"].empty());
    EXPECT_EQ(results["ranking"].size(), results["runners"].size()) << "every runner is ranked";
}

}  // namespace
