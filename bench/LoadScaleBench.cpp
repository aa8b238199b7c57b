// How loading grows with an asset's size: a prefab whose root holds N children, each
// with a component and a reference to its previous sibling, read cold (parsed again)
// and built, for N = 10,000 and N = 100,000. Counters: ms_10k, ms_100k and their
// ratio (target: at most 12, ten times the input in little more than ten times the
// time). Times are the process's CPU time, the fastest of five runs: a busy shared
// machine disturbs that least.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

class ScaleProbe : public Component {
  public:
    int lane = 0;
    std::string label;
    Ref<Transform> previous;
    void Reflect(FieldVisitor& v) override {
        v.Field("lane", lane);
        v.Field("label", label);
        v.Field("previous", previous);
    }
};
ENGINE_REGISTER_COMPONENT_AS(ScaleProbe, "ScaleProbe");

std::string Children(int count) {
    std::string json = "{\"name\": \"Root\", \"children\": [";
    for (int i = 0; i < count; ++i) {
        const std::string name = "C" + std::to_string(i);
        json += (i ? ", {" : "{") + std::string("\"name\": \"") + name + "\", \"position\": [" +
                std::to_string(i) +
                ", 0, 0], \"components\": [{\"type\": \"ScaleProbe\", \"lane\": " +
                std::to_string(i % 4) + ", \"label\": \"" + name + "\", \"previous\": " +
                (i ? "{\"ref\": \"Root/C" + std::to_string(i - 1) + "\"}" : "null") + "}]}";
    }
    return json + "]}";
}

class ScaleRoot {
  public:
    ScaleRoot() : root_(fs::temp_directory_path() / "sprint-load-scale-bench") {
        fs::create_directories(root_ / "Bench");
        for (const int count : {10000, 100000})
            std::ofstream(root_ / "Bench" / (std::to_string(count) + ".json")) << Children(count);
        Resources::SetRoot(root_.string());
    }
    ~ScaleRoot() {
        Resources::SetRoot(SPRINT_ASSET_DIR);
        fs::remove_all(root_);
    }

  private:
    fs::path root_;
};

double LoadMs(int count) {
    auto world = std::make_unique<World>();
    Resources::ClearCache();
    const std::clock_t began = std::clock();
    GameObject* built = Instantiate(Resources::Load<Prefab>("Bench/" + std::to_string(count)));
    const std::clock_t ended = std::clock();
    if (!built || built->transform()->childCount() != count) std::abort();
    return 1000.0 * static_cast<double>(ended - began) / CLOCKS_PER_SEC;
}

void BM_LoadChildrenScaling(benchmark::State& state) {
    ScaleRoot root;
    // The fastest of the runs: what the code costs, with the least of the machine's noise.
    double small = 1e300, large = 1e300;
    for (auto _ : state) {
        small = std::min(small, LoadMs(10000));
        large = std::min(large, LoadMs(100000));
    }
    state.counters["ms_10k"] = small;
    state.counters["ms_100k"] = large;
    state.counters["ratio"] = large / small;
}
BENCHMARK(BM_LoadChildrenScaling)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
