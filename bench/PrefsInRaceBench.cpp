// Preference writes inside a race, on the machine's disk: a gold level (every coin
// picked up saves the gold) and a normal race (the level is saved as the player wins),
// from the start tap to the last arrival, over a store that has seen a long history of
// writes; the autoplay bot jumps Perfect. A frame in which the write-ahead log grew
// committed writes; the values that changed in it are then written again, one by one
// and timed, on the same store in the same state (its log not yet folded, as at the
// race's end). Counters: writes, p99_ms and max_ms of those writes (target: both at
// most 2 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/GameSession.h"
#include "app/bot/Bot.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/services/Debug.h"
#include "engine/services/Random.h"
#include "flow/RunnerGameController.h"
#include "progress/GameData.h"
#include "ui/RunnerUIController.h"

namespace {

namespace fs = std::filesystem;

// Disk-backed, unlike a tmpfs /tmp.
fs::path DataDir() {
    const char* root = getenv("SPRINT_BENCH_DIR");
    return fs::path(root ? root : "/var/tmp") / ("sprint-prefs-race-" + std::to_string(getpid()));
}

std::uintmax_t LogSize(const fs::path& dir) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(dir / "prefs.sqlite3-wal", ec);
    return ec ? 0 : size;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(fraction * double(values.size())))];
}

// Earlier play: many saves of the few keys the game writes. Each adds a page to the
// write-ahead log; this many leave it a couple of hundred pages short of SQLite's
// automatic checkpoint (at 1,000), unless something folded it since: where a race's
// writes would meet that checkpoint.
constexpr int kHistoryWrites = 5800;

void History(const fs::path& dir, int level) {
    GameSession session({dir, {}});
    for (int i = 0; i < kHistoryWrites; ++i) engine::PlayerPrefs::SetInt(GameData::kGoldKey, i);
    engine::PlayerPrefs::SetInt(GameData::kLevelKey, level);
    engine::PlayerPrefs::SetInt(GameData::kFirstGameKey, 1);
}

using Values = std::map<std::string, engine::PrefValue>;

Values Saved(engine::PrefsStore& store) {
    Values values;
    for (const std::string& key : store.Keys()) values.emplace(key, *store.Get(key));
    return values;
}

void BM_PrefsWritesInRace(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    const int level = static_cast<int>(state.range(0));
    const fs::path dir = DataDir();
    std::vector<double> writeMs;
    for (auto _ : state) {
        fs::remove_all(dir);
        History(dir, level);
        engine::Random::InitState(7);
        GameSession session({dir, {}});
        const std::unique_ptr<Bot> bot =
            Bot::Create(BotStrategy{BotTiming::Perfect}, Bot::Role::JumpOnly);
        for (int i = 0; i < 10; ++i) session.Step();  // the ready screen, its checkpoint
        RunnerUIController::Instance->Click_StartBtn();
        const RunnerGameController& game = *RunnerGameController::Instance;
        std::vector<std::pair<std::string, engine::PrefValue>> writes;
        Values saved = Saved(session.store());
        for (int frame = 0; frame < 60 * 600; ++frame) {
            const std::uintmax_t before = LogSize(dir);
            bot->BeforeFrame(session);
            session.Step();
            if (LogSize(dir) != before) {
                Values now = Saved(session.store());
                for (const auto& [key, value] : now)
                    if (saved.count(key) == 0 || saved.at(key) != value)
                        writes.emplace_back(key, value);
                saved = std::move(now);
            }
            if (game.PlayerNum > 0 && game.ArriveTheEndNum >= game.PlayerNum) break;
        }
        for (const auto& [key, value] : writes) {
            const auto began = std::chrono::steady_clock::now();
            const bool done = std::holds_alternative<int32_t>(value)
                                  ? session.store().SetInt(key, std::get<int32_t>(value))
                                  : session.store().SetString(key, std::get<std::string>(value));
            writeMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
                    .count());
            if (!done) state.SkipWithError("a write failed");
        }
    }
    state.counters["writes"] = static_cast<double>(writeMs.size());
    state.counters["p99_ms"] = Percentile(writeMs, 0.99);
    state.counters["max_ms"] = Percentile(writeMs, 1.0);
    fs::remove_all(dir);
}
// Level 18 is a gold level, 20 a normal one.
BENCHMARK(BM_PrefsWritesInRace)->Arg(18)->Arg(20)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
