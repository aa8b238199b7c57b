// Loading a prefab of 500 objects from JSON and building a copy of it. Cold: the template
// is parsed again each time, as at the first load of a level layout. Warm: only the copy.
#include <benchmark/benchmark.h>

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

// Covers several kinds of reflected field: a number, a vector, a string and a reference to another
// node. The names in Reflect must match the keys written by Item.
class BenchMover : public Component {
  public:
    float speed = 0;
    Vector3 offset{0, 0, 0};
    std::string label;
    Ref<Transform> target;
    void Reflect(FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("offset", offset);
        v.Field("label", label);
        v.Field("target", target);
    }
};
ENGINE_REGISTER_COMPONENT_AS(BenchMover, "BenchMover");

class BenchLook : public Component {
  public:
    int lane = 0;
    bool shown = false;
    Color tint;
    void Reflect(FieldVisitor& v) override {
        v.Field("lane", lane);
        v.Field("shown", shown);
        v.Field("tint", tint);
    }
};
ENGINE_REGISTER_COMPONENT_AS(BenchLook, "BenchLook");

constexpr int kGroups = 20;
constexpr int kPerGroup = 24;  // 1 root + 20 groups + 20 × 24 items = 501 objects

// Item(3, 5) is named Item5, stands at [5, 0, 30], has lane 1 and targets Crowd/Group3/Item4;
// index 0 targets its group instead, having no earlier sibling. Every reference therefore names a
// node that exists in the prefab. Names go in without JSON escaping, so they must stay free of
// quotes and backslashes.
std::string Item(int group, int index) {
    const std::string name = "Item" + std::to_string(index);
    const std::string target =
        index == 0 ? "Crowd/Group" + std::to_string(group)
                   : "Crowd/Group" + std::to_string(group) + "/Item" + std::to_string(index - 1);
    return "{\"name\": \"" + name + "\", \"tag\": \"Hurdle\", \"position\": [" +
           std::to_string(index) + ", 0, " + std::to_string(group * 10) +
           "], \"rotation\": [0, 90, 0], \"components\": [" +
           "{\"type\": \"BenchMover\", \"speed\": 2.5, \"offset\": [0, 1, 0.5], \"label\": \"" +
           name + "\", \"target\": {\"ref\": \"" + target + "\"}}, " +
           "{\"type\": \"BenchLook\", \"lane\": " + std::to_string(index % 4) +
           ", \"shown\": true, \"tint\": \"#FF8000FF\"}]}";
}

std::string CrowdJson() {
    std::string json = "{\"name\": \"Crowd\", \"children\": [";
    for (int group = 0; group < kGroups; ++group) {
        // The separator goes before every element but the first, since JSON allows no trailing
        // comma.
        json += group ? ", " : "";
        json += "{\"name\": \"Group" + std::to_string(group) + "\", \"children\": [";
        for (int index = 0; index < kPerGroup; ++index)
            json += (index ? ", " : "") + Item(group, index);
        json += "]}";
    }
    return json + "]}";
}

// The prefab in a temporary asset root for the benchmark's lifetime.
class CrowdRoot {
  public:
    CrowdRoot() : root_(fs::temp_directory_path() / "sprint-resources-bench") {
        fs::create_directories(root_ / "Bench");
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before anything loads it.
        std::ofstream(root_ / "Bench/Crowd.json") << CrowdJson();
        Resources::SetRoot(root_.string());
    }
    ~CrowdRoot() {
        // The asset root is process-wide, so it is put back for later benchmarks before the
        // temporary directory disappears.
        Resources::SetRoot(SPRINT_ASSET_DIR);
        fs::remove_all(root_);
    }

  private:
    fs::path root_;
};

void BM_LoadAndInstantiatePrefab500Cold(benchmark::State& state) {
    CrowdRoot root;
    for (auto _ : state) {
        state.PauseTiming();
        // Instantiate is given no world, so one must be alive before the call. A fresh one per
        // iteration keeps copies from piling up.
        auto world = std::make_unique<World>();
        // Without this, later iterations could take the template from the cache and skip the
        // parsing that this benchmark measures.
        Resources::ClearCache();
        state.ResumeTiming();
        auto prefab = Resources::Load<Prefab>("Bench/Crowd");
        benchmark::DoNotOptimize(Instantiate(prefab));
        state.PauseTiming();
        // Destroying the world and its 501 objects happens while the clock is paused.
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAndInstantiatePrefab500Cold)->Unit(benchmark::kMillisecond);

void BM_InstantiatePrefab500Warm(benchmark::State& state) {
    CrowdRoot root;
    // Loaded once ahead of the loop and held throughout, so parsing stays out of the timing and
    // each world receives a copy of the same template.
    auto prefab = Resources::Load<Prefab>("Bench/Crowd");
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Instantiate(prefab));
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiatePrefab500Warm)->Unit(benchmark::kMillisecond);

}  // namespace
