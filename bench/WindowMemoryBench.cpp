// The windowed game's memory: BM_WindowThreeRaces plays three races with the autoplay
// bot in an offscreen window, every frame drawn, and reports the anonymous memory
// (RssAnon: resident minus file-backed) at the end, in MB (target: at most 50).
// Run after other benchmarks, RssAnon_MB also holds what the allocator kept of their
// freed memory, so beside it: RssAnonBefore_MB (the process before the window opens),
// Heap_MB (bytes malloc has handed out and not had back, at the end) and InUse_MB
// (RssAnon once malloc_trim has returned the allocator's free pages, read after
// RssAnon_MB so that figure is as the game leaves it).
#ifdef SPRINT_WINDOW
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/bot/Autoplay.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/services/Debug.h"
#include "engine/services/Random.h"

namespace {

double RssAnonMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("RssAnon:", 0) == 0) return std::stod(line.substr(8)) / 1024.0;  // kB
    return -1;
}

double HeapMegabytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

void BM_WindowThreeRaces(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Debug::SetStderrEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() /
                     ("sprint-window-bench-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        const double before = RssAnonMegabytes();
        std::ostringstream out, err;
        auto front = WindowFrontEnd::Open({}, err);
        if (!front) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        engine::Random::InitState(1);
        GameSession::Config config{dir, {}};
        config.drawn = true;  // as the window plays it: the skeletons posed
        if (Autoplay(config, out, front.get()).Run(BotStrategy{BotTiming::Perfect}, 3, err) != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        state.counters["RssAnon_MB"] = RssAnonMegabytes();
        state.counters["RssAnonBefore_MB"] = before;
        state.counters["Heap_MB"] = HeapMegabytes();
        malloc_trim(0);
        state.counters["InUse_MB"] = RssAnonMegabytes();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WindowThreeRaces)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
#endif
