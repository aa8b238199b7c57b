#pragma once
// The real race scene run headless in this process by the scenario driver, as
// `sprint-hurdles --headless --script` runs it: a fresh data directory of its own, a
// seeded random stream, script lines, parsed `state` lines, and the game's objects to
// read between frames where a state line says too little.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/driver/DriverConditions.h"
#include "app/driver/ScenarioDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/Sprite.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "flow/RunnerGameController.h"
#include "race/PlayerController.h"
#include "ui/RunnerUIController.h"

namespace {

// What the player's runner does, told frame by frame: its take-offs, each with the tip
// it showed and how many frames the runner had been in the jump zone, and its stops at
// knocked hurdles.
struct RunnerLog {
    struct TakeOff {
        int tip = -1;
        PlayerStates state = PlayerStates::Run;  // Jump, or fly over the last hurdle
        int framesInZone = 0;
    };
    std::vector<TakeOff> takeOffs;
    int stops = 0;

    // After each frame.
    void Observe(const PlayerController& runner, int tip) {
        zoneFrames_ = runner.isEnterJumpRegion ? zoneFrames_ + 1 : 0;
        const PlayerStates now = runner.CurrentState;
        if (last_ == PlayerStates::Run && (now == PlayerStates::Jump || now == PlayerStates::fly))
            takeOffs.push_back({tip, now, zoneFrames_});
        if (last_ != PlayerStates::Stop && now == PlayerStates::Stop) ++stops;
        last_ = now;
    }

  private:
    PlayerStates last_ = PlayerStates::Run;
    int zoneFrames_ = 0;
};

class LiveRace {
  public:
    explicit LiveRace(uint32_t seed = 1) : dataDir_(ScratchFolder()) {
        std::filesystem::remove_all(dataDir_);
        engine::Screen::SetSize(1080, 1920);
        engine::Random::InitState(seed);
        driver_ = std::make_unique<ScenarioDriver>(GameSession::Config{dataDir_, {}}, out_);
    }
    ~LiveRace() {
        driver_.reset();
        engine::Clock::FollowSystem();  // the driver pins the clock; other suites expect it free
        std::filesystem::remove_all(dataDir_);
    }
    LiveRace(const LiveRace&) = delete;
    LiveRace& operator=(const LiveRace&) = delete;

    // Every line of `script`; a failing line is reported and ends it (false).
    bool Run(std::string_view script) {
        std::istringstream lines{std::string(script)};
        for (std::string line; std::getline(lines, line);) {
            try {
                driver_->Execute(line);
            } catch (const std::exception& error) {
                ADD_FAILURE() << "script line '" << line << "': " << error.what();
                return false;
            }
        }
        return true;
    }

    // The error that `line` ends with, empty when it runs.
    std::string Error(std::string_view line) {
        try {
            driver_->Execute(line);
        } catch (const std::exception& error) {
            return error.what();
        }
        return {};
    }

    nlohmann::json State() {
        out_.str("");
        Run("state");
        return nlohmann::json::parse(out_.str());
    }

    // Frames one at a time (the driver's, so a bot plays them), asking `done` after each;
    // false when it has not held within `limit` frames.
    bool Watch(int limit, const std::function<bool()>& done) {
        for (int frame = 0; frame < limit; ++frame) {
            if (!Run("frames 1")) return false;
            if (done()) return true;
        }
        return false;
    }

    // Watch, telling `log` what the player's runner did in every frame.
    bool WatchRunner(int limit, RunnerLog& log, const std::function<bool()>& done) {
        return Watch(limit, [&] {
            if (const PlayerController* runner = Player()) log.Observe(*runner, Tip());
            return done();
        });
    }

    static const PlayerController* Player() {
        const RunnerGameController* game = RunnerGameController::Instance;
        if (!game) return nullptr;
        for (const auto& runner : game->PlayerList)
            if (runner && runner->PlayerType == PlayerType::Player) return runner.get();
        return nullptr;
    }

    // Index of the tip picture the HUD shows (a JumpTips value), -1 for none of them.
    static int Tip() {
        const RunnerUIController* hud = RunnerUIController::Instance;
        if (!hud || !hud->JumpImage) return -1;
        for (size_t i = 0; i < hud->JumpTipsSp.size(); ++i)
            if (hud->JumpImage->sprite == hud->JumpTipsSp[i]) return static_cast<int>(i);
        return -1;
    }

    // Index of the rank picture the HUD shows, -1 for none of them.
    static int RankPicture() {
        const RunnerUIController* hud = RunnerUIController::Instance;
        if (!hud || !hud->RankImage) return -1;
        for (size_t i = 0; i < hud->RankSp.size(); ++i)
            if (hud->RankImage->sprite == hud->RankSp[i]) return static_cast<int>(i);
        return -1;
    }

    // A condition of `until`, asked as the driver asks it.
    static bool Holds(std::string_view condition) {
        const auto* check = DriverConditions::Find(condition);
        return check && (*check)();
    }

    static bool Shown(const engine::GameObject* object) {
        return object && engine::EventSystem::IsShown(*object);
    }
    static bool Shown(const engine::Component* widget) {
        return widget && Shown(widget->gameObject());
    }

    ScenarioDriver& driver() { return *driver_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // One folder per process and test, directly in the temporary folder: a
    // parameterised test's name ("Name/3") would otherwise nest one, left behind.
    static std::filesystem::path ScratchFolder() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        return std::filesystem::temp_directory_path() /
               ("live-race-" + std::to_string(getpid()) + "-" + name);
    }

  private:
    std::filesystem::path dataDir_;
    std::ostringstream out_;
    std::unique_ptr<ScenarioDriver> driver_;
};

}  // namespace
