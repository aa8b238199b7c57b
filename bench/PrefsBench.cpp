// Committed preference writes to a file-backed store on the machine's disk. Each
// write is timed on its own; the counters give the median and the 99th percentile
// (targets: median <= 100 us, p99 <= 1 ms). The store lives in a fresh directory
// under $SPRINT_BENCH_DIR, else /var/tmp (disk-backed, unlike a tmpfs /tmp), else
// the system temp directory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchRoot() {
    if (const char* dir = getenv("SPRINT_BENCH_DIR")) return dir;
    std::error_code ec;
    if (fs::is_directory("/var/tmp", ec)) return "/var/tmp";
    return fs::temp_directory_path();
}

class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = BenchRoot() / "sprint-prefs-bench-XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Times `write(i)` once per iteration and reports per-write percentiles.
template <typename Write>
void TimeEachWrite(benchmark::State& state, Write write) {
    std::vector<double> micros;
    micros.reserve(std::size_t(state.max_iterations));
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool saved = write(i++);
        const auto end = std::chrono::steady_clock::now();
        if (!saved) state.SkipWithError("write failed");
        const std::chrono::duration<double> elapsed = end - start;
        state.SetIterationTime(elapsed.count());
        micros.push_back(elapsed.count() * 1e6);
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double fraction) {
        return micros[std::min(micros.size() - 1, std::size_t(fraction * double(micros.size())))];
    };
    state.counters["median_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    // The rare slow write is the WAL checkpoint, which flushes to disk.
    state.counters["p999_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
}

// The game rewrites a handful of keys (coins, level, skin) over and over.
std::vector<std::string> GameLikeKeys() {
    std::vector<std::string> keys;
    for (int k = 0; k < 32; ++k) keys.push_back("progress.key" + std::to_string(k));
    return keys;
}

void BM_PrefsSetIntCommitted(benchmark::State& state) {
    ScratchDir dir;
    auto store = engine::PrefsStore::OpenFile(dir.path());
    const std::vector<std::string> keys = GameLikeKeys();
    TimeEachWrite(state, [&](int i) { return store->SetInt(keys[i % keys.size()], i); });
}
BENCHMARK(BM_PrefsSetIntCommitted)
    ->UseManualTime()
    ->Iterations(10000)
    ->Unit(benchmark::kMicrosecond);

void BM_PrefsSetStringCommitted(benchmark::State& state) {
    ScratchDir dir;
    auto store = engine::PrefsStore::OpenFile(dir.path());
    const std::vector<std::string> keys = GameLikeKeys();
    const std::string value = "2024-06-30 23:59:00|skin=7|wing=3";
    TimeEachWrite(state, [&](int i) { return store->SetString(keys[i % keys.size()], value); });
}
BENCHMARK(BM_PrefsSetStringCommitted)
    ->UseManualTime()
    ->Iterations(10000)
    ->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
    auto store = engine::PrefsStore::OpenInMemory();
    const std::vector<std::string> keys = GameLikeKeys();
    for (std::size_t k = 0; k < keys.size(); ++k) store->SetInt(keys[k], int32_t(k));
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(keys[i++ % keys.size()]));
}
BENCHMARK(BM_PrefsGetInt);

}  // namespace
