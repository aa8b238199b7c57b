// One runner's physics step: everything PlayerController::FixedUpdate does in a
// running race (race time, input intake or the NPC draw, the Run state's ramp and
// effect switches, one Move of the mover, the slow-down). Target: at most 0.5 µs.
// The runner is placed as the loader places one (model, skeleton, effects, name
// anchor) under a rotated parent, so that its forward axis is a real world rotation.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "flow/RunnerGameController.h"
#include "flow/RunnerLoadController.h"
#include "race/Effect.h"
#include "race/InputController.h"
#include "race/PlayerController.h"
#include "race/PlayerInfo.h"

namespace {

constexpr float kStep = 0.02f;

struct RunnerRace {
    RunnerGameController game;
    RunnerLoadController loader;
    engine::World world;
    PlayerController* runner = nullptr;

    explicit RunnerRace(PlayerType type) {
        game.playerInfo = std::make_shared<PlayerInfo>();
        RunnerGameController::Instance = &game;
        RunnerLoadController::Instance = &loader;
        world.CreateGameObject("Input")->AddComponent<InputController>();
        engine::GameObject* lane = world.CreateGameObject("Lane");
        lane->transform()->SetEulerAngles({0, 3, 0});
        engine::GameObject* object = world.CreateGameObject("Runner", lane->transform());
        object->AddComponent<engine::CharacterController>();
        auto* effect = object->AddComponent<Effect>();
        runner = object->AddComponent<PlayerController>();
        runner->PlayerType = type;
        engine::GameObject* model = world.CreateGameObject("Player", object->transform());
        runner->playerAnimator = model->AddComponent<engine::Animator>();
        world.CreateGameObject("Bip001", model->transform());
        engine::GameObject* effects = world.CreateGameObject("Effect", object->transform());
        effect->Effect_manPao = world.CreateGameObject("Effect_manPao", effects->transform());
        effect->Effect_kuaiPao = world.CreateGameObject("Effect_kuaiPao", effects->transform());
        world.CreateGameObject("NamePoint", object->transform());
        world.Frame(kStep, kStep);  // scene start; the frame time is now one fixed step
        game.GameStart = true;
        runner->isCoutTime = true;
    }
};

void RunnerStep(benchmark::State& state, PlayerType type) {
    RunnerRace race(type);
    PlayerController& runner = *race.runner;
    for (auto _ : state) {
        runner.FixedUpdate();
        benchmark::DoNotOptimize(runner.speed);
    }
    state.counters["speed"] = runner.speed;
}

// The whole physics phase of a world holding that one runner (trigger sweep of its
// mover included), for comparison with the runner's own share.
void WorldStepWithOneRunner(benchmark::State& state) {
    RunnerRace race(PlayerType::Npc);
    for (auto _ : state) race.world.Frame(kStep, kStep);
}

BENCHMARK_CAPTURE(RunnerStep, Npc, PlayerType::Npc);
BENCHMARK_CAPTURE(RunnerStep, Player, PlayerType::Player);
BENCHMARK(WorldStepWithOneRunner);

}  // namespace
