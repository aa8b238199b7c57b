// Benchmarks read the checkout's assets.
#include <benchmark/benchmark.h>

#include "engine/resources/Resources.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken out the flags it knows, so anything left is an error and
    // nothing runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    engine::Resources::SetRoot(SPRINT_ASSET_DIR);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
