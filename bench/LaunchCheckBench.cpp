// The launch's check of the shipped files (sizes and CRC-32 of everything the content
// manifest lists), beside its floor: reading the same files and doing nothing with
// them, and the launch's whole asset check (required assets loaded, then the files).
// And the font's table check beside the whole load of the font it guards.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/LaunchAssets.h"
#include "engine/render/FontFace.h"
#include "engine/render/FontTables.h"
#include "engine/resources/ContentFiles.h"
#include "engine/resources/Resources.h"
#include "progress/ContentManifest.h"

namespace {

const std::vector<std::string>& ShippedEntries() {
    engine::Resources::SetRoot(SPRINT_ASSET_DIR);
    static const std::vector<std::string> entries = ContentManifest::Shipped().files;
    return entries;
}

void BM_ContentFilesCheck(benchmark::State& state) {
    const auto& entries = ShippedEntries();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::ContentFiles::FirstFault(SPRINT_ASSET_DIR, entries));
    state.counters["files"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_ContentFilesCheck)->Unit(benchmark::kMillisecond);

void BM_ReadShippedFilesOnly(benchmark::State& state) {
    const auto& entries = ShippedEntries();
    std::vector<char> buffer(1 << 16);
    for (auto _ : state) {
        size_t bytes = 0;
        for (const std::string& entry : entries) {
            std::ifstream in(std::string(SPRINT_ASSET_DIR) + "/" + entry.substr(0, entry.find(' ')),
                             std::ios::binary);
            while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) ||
                   in.gcount() > 0)
                bytes += static_cast<size_t>(in.gcount());
        }
        benchmark::DoNotOptimize(bytes);
        state.counters["bytes"] = static_cast<double>(bytes);
    }
}
BENCHMARK(BM_ReadShippedFilesOnly)->Unit(benchmark::kMillisecond);

void BM_LaunchAssetsWhole(benchmark::State& state) {
    ShippedEntries();
    for (auto _ : state) {
        engine::Resources::ClearCache();
        benchmark::DoNotOptimize(LaunchAssets::FirstFault());
    }
}
BENCHMARK(BM_LaunchAssetsWhole)->Unit(benchmark::kMillisecond);

const std::string kFont = SPRINT_ASSET_DIR "/Fonts/DejaVuSans-Bold.ttf";

void BM_FontTablesCheck(benchmark::State& state) {
    std::ifstream in(kFont, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    for (auto _ : state) benchmark::DoNotOptimize(engine::FontTables::Fault(bytes));
}
BENCHMARK(BM_FontTablesCheck)->Unit(benchmark::kMillisecond);

void BM_FontFaceLoadWithItsCheck(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::FontFace::Load(kFont));
}
BENCHMARK(BM_FontFaceLoadWithItsCheck)->Unit(benchmark::kMillisecond);

}  // namespace
