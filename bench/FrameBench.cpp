// One frame of a scene with 2,000 objects of which 500 carry a component with a
// frame step. Target: at most 50 µs per frame. The objects sit in a shallow
// hierarchy (40 roots of 50), like a level layout under its root.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

class Spinner : public engine::Component {
  public:
    void Update() override { angle_ += 50.0f * engine::Time::deltaTime(); }
    void LateUpdate() override { benchmark::DoNotOptimize(angle_); }

  private:
    float angle_ = 0;
};

void BM_Frame2000Objects500Steps(benchmark::State& state) {
    engine::World world;
    constexpr int kRoots = 40;
    constexpr int kPerRoot = 50;
    int index = 0;
    for (int r = 0; r < kRoots; ++r) {
        engine::GameObject* root = world.CreateGameObject("Root");
        for (int i = 0; i < kPerRoot - 1; ++i, ++index) {
            engine::GameObject* child = world.CreateGameObject("Node", root->transform());
            if (index % 4 == 0) child->AddComponent<Spinner>();
        }
    }
    constexpr float kFrame = 1.0f / 60.0f;
    world.Frame(kFrame, kFrame);  // scene start
    for (auto _ : state) world.Frame(kFrame, kFrame);
    state.counters["objects"] = static_cast<double>(world.objects().size());
}
BENCHMARK(BM_Frame2000Objects500Steps)->Unit(benchmark::kMicrosecond);

}  // namespace
