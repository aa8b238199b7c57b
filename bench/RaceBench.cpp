// The full race scene, headless, as the game runs it:
//  - BM_WholeRaceLevel020: a normal race on Level020 with five runners, from the start
//    tap to the last arrival. The counter x_realtime is race time over wall time
//    (target: at least 2,000).
//  - BM_RacingFrame: one frame of the scene with its canvas while racing (target: at
//    most 100 µs).
// The start is pressed through the HUD's handler: this measures speed, not input.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/GameSession.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Debug.h"
#include "engine/services/Random.h"
#include "flow/RunnerGameController.h"
#include "progress/GameData.h"
#include "ui/RunnerUIController.h"

namespace {

std::filesystem::path FreshDataDir() {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("sprint-race-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

// A session on a saved level past the guided race, ready to start.
std::unique_ptr<GameSession> ReadySession(const std::filesystem::path& dir, int level) {
    {
        GameSession seed({dir, {}});
        engine::PlayerPrefs::SetInt(GameData::kLevelKey, level);
        engine::PlayerPrefs::SetInt(GameData::kFirstGameKey, 1);
    }
    auto session = std::make_unique<GameSession>(GameSession::Config{dir, {}});
    for (int i = 0; i < 10; ++i) session->Step();
    return session;
}

bool RaceOver() {
    const RunnerGameController* game = RunnerGameController::Instance;
    return game && game->PlayerNum > 0 && game->ArriveTheEndNum >= game->PlayerNum;
}

void StartRace(GameSession& session) {
    RunnerUIController::Instance->Click_StartBtn();
    while (!RunnerGameController::Instance->GameStart) session.Step();
}

void BM_WholeRaceLevel020(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    const auto dir = FreshDataDir();
    double raceSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Random::InitState(7);
        auto session = ReadySession(dir, 20);
        StartRace(*session);
        state.ResumeTiming();
        const auto began = std::chrono::steady_clock::now();
        int frames = 0;
        while (!RaceOver() && frames < 60 * 600) {
            session->Step();
            ++frames;
        }
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        raceSeconds += frames * GameSession::kFrameSeconds;
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["x_realtime"] = raceSeconds / wallSeconds;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WholeRaceLevel020)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RacingFrame(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    const auto dir = FreshDataDir();
    engine::Random::InitState(7);
    auto session = ReadySession(dir, 20);
    StartRace(*session);
    int frames = 0;
    for (auto _ : state) {
        if (RaceOver() || frames > 60 * 15) {
            state.PauseTiming();
            session.reset();
            session = ReadySession(dir, 20);
            StartRace(*session);
            frames = 0;
            state.ResumeTiming();
        }
        session->Step();
        ++frames;
    }
    session.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RacingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
