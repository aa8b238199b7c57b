// One physics step of a race: 5 runners on a 300-unit track of 300 trigger volumes
// (hurdles, jump regions and coins under per-segment parents, as level prefabs are).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// Counts enters and exits alike, so one full pass through a volume adds two. Volumes and runners
// both carry one.
class ReportCounter : public engine::Component {
  public:
    int reports = 0;
    void OnTriggerEnter(engine::Collider&) override { ++reports; }
    void OnTriggerExit(engine::Collider&) override { ++reports; }
};

// The world owns every object; the raw pointers beside it stay valid only as long as it does.
struct Race {
    engine::World world;
    engine::Transform* track = nullptr;
    std::vector<engine::CharacterController*> runners;
    std::vector<ReportCounter*> counters;

    Race() {
        using engine::Vector3;
        track = world.CreateGameObject("Track")->transform();
        for (int segment = 0; segment < 30; ++segment) {
            engine::Transform* parent = world.CreateGameObject("Segment", track)->transform();
            // Segments start at z 0, 10, up to 290, and volumes sit at half units inside them, so
            // the track's centres run from z 0.5 to 299.5.
            parent->SetLocalPosition({0, 0, segment * 10.0f});
            for (int i = 0; i < 10; ++i) {
                engine::GameObject* volume = world.CreateGameObject("Volume", parent);
                volume->transform()->SetLocalPosition({0, 1, i + 0.5f});
                engine::Collider* collider = nullptr;
                // Of ten volumes, 2, 5 and 8 are capsules, 0, 3, 6 and 9 thin boxes, and 1, 4 and
                // 7 deep ones: 90 capsules and 210 boxes in all.
                if (i % 3 == 2) {
                    auto* coin = volume->AddComponent<engine::CapsuleCollider>();
                    coin->radius = 0.3f;
                    coin->height = 1;
                    collider = coin;
                } else {
                    auto* box = volume->AddComponent<engine::BoxCollider>();
                    box->size = {10, 2, i % 3 == 0 ? 0.2f : 1.5f};
                    collider = box;
                }
                collider->isTrigger = true;
                volume->AddComponent<ReportCounter>();
            }
        }
        for (int r = 0; r < 5; ++r) {
            engine::GameObject* runner = world.CreateGameObject("Runner");
            // Lanes at x -4, -2, 0, 2 and 4. The boxes span x -5 to 5 and so cross all five, while
            // the capsules, at x 0 with radius 0.3, lie only in the middle runner's way.
            runner->transform()->SetPosition({r * 2.0f - 4, 0, 0});
            auto* controller = runner->AddComponent<engine::CharacterController>();
            controller->radius = 0.3f;
            controller->height = 1.8f;
            controller->center = {0, 0.9f, 0};
            runners.push_back(controller);
            counters.push_back(runner->AddComponent<ReportCounter>());
        }
        world.Frame(0, 0);  // scene start, no physics step
    }

    // Runners at 0.3 to 0.5 units per step (top speed), back to the start at the end.
    void MoveRunners() {
        for (size_t r = 0; r < runners.size(); ++r) {
            engine::Transform* node = runners[r]->transform();
            // The jump back replaces this step's Move and keeps the lane. At 0.3 units a step the
            // slowest runner laps in about 1,000 steps, the fastest in about 600, so the runners
            // drift apart.
            if (node->position().z > 300)
                node->SetPosition({node->position().x, 0, 0});
            else
                runners[r]->Move({0, 0, 0.3f + 0.05f * static_cast<float>(r)});
        }
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Race race;
    engine::PhysicsWorld& physics = race.world.GetSystem<engine::PhysicsWorld>();
    for (auto _ : state) {
        // Moving the runners is timed together with the step.
        race.MoveRunners();
        physics.PhysicsStep(0.02f);
    }
    int reports = 0;
    // Only the runners' counters are summed; those on the volumes are left out.
    for (const ReportCounter* c : race.counters) reports += c->reports;
    state.counters["runner reports per step"] =
        benchmark::Counter(reports, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep);

// The same step when the indexes must be rebuilt first (a level was just placed).
void BM_PhysicsStepWithRebuild(benchmark::State& state) {
    Race race;
    engine::PhysicsWorld& physics = race.world.GetSystem<engine::PhysicsWorld>();
    for (auto _ : state) {
        // Inside the timed loop, so its cost is part of every iteration's figure.
        physics.SyncTransforms();
        race.MoveRunners();
        physics.PhysicsStep(0.02f);
    }
}
BENCHMARK(BM_PhysicsStepWithRebuild);

}  // namespace
