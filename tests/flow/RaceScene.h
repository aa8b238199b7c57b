#pragma once
// A race scene built in code for the flow tests: the flow controller, the loader, the
// race camera and a number of runners, each a child of its own birth point and made
// like a runner model (mover, effects, animator, name point, skeleton root). The
// first runner is the player's and carries a disabled close-up camera. The scene
// pre-fills PlayerList, as the loader will.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/Random.h"
#include "flow/CamerasController.h"
#include "flow/RunnerGameController.h"
#include "flow/RunnerLoadController.h"
#include "progress/GameData.h"
#include "race/Effect.h"
#include "race/PlayerController.h"
#include "race/PlayerInfo.h"
#include "tests/flow/SceneParts.h"

namespace {

// Store, fog and random stream as on a fresh launch; saved progress caches start
// afresh with the scene's world.
inline void FreshLaunch() {
    engine::PlayerPrefs::Bind(engine::PrefsStore::OpenInMemory());
    engine::RenderSettings::Reset();
    engine::Random::InitState(7);
}

inline std::shared_ptr<engine::AnimatorController> RunnerAnimation() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->defaultState = "Ready";  // neither of the states the flow plays
    c->clips = {{"Ready", 1, {}}, {"Idle", 1, {}}, {"run", 0.5f, {}}};
    c->states = {{"Ready", "Ready", 1, true}, {"Idle", "Idle", 1, true}, {"run", "run", 1, true}};
    return c;
}

// Angle in degrees between two rotations.
inline float DegreesBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
    // atan2 of the difference rotation stays exact near zero, where acos of a dot does not.
    const engine::Quaternion d = a * glm::inverse(b);
    const float sine = glm::length(engine::Vector3(d.x, d.y, d.z));
    return glm::degrees(2.0f * std::atan2(sine, std::fabs(d.w)));
}

inline bool Near(const engine::Vector3& a, const engine::Vector3& b, float tolerance = 1e-4f) {
    return glm::length(a - b) <= tolerance;
}

struct Runner : RunnerParts {
    engine::Transform* bip = nullptr;
    engine::Transform* node() const { return controller->transform(); }
};

class RaceScene : public SceneFrames<RaceScene> {
  public:
    static constexpr float kPatience = 30.0f;

    // Builds the scene as a scene load does (creation steps together, in execution
    // order); nothing has started yet. The profile replaces the loaded one before any
    // scene start reads it.
    explicit RaceScene(int runnerCount,
                       std::shared_ptr<PlayerInfo> profile = std::make_shared<PlayerInfo>()) {
        world.BeginBuild();
        // The loader first in scene order, as execution order alone puts the flow
        // controller's creation step before it.
        loader =
            world.CreateGameObject("RunnerLoadController")->AddComponent<RunnerLoadController>();
        game = world.CreateGameObject("RunnerGameController")->AddComponent<RunnerGameController>();
        camera = world.CreateGameObject("CamerasController")->AddComponent<CamerasController>();
        cameraNode = world.CreateGameObject("Main Camera", camera->transform())->transform();
        camera->CamertaTrans = cameraNode;
        for (int i = 0; i < runnerCount; ++i) AddRunner(i);
        world.EndBuild();
        // The scene stands in for the loader's scene start (it pre-fills the runners
        // below), so the loader keeps only its creation step and its fields.
        loader->SetEnabled(false);
        loadedProfile = game->playerInfo;
        game->playerInfo = std::move(profile);
        for (const Runner& runner : runners) game->PlayerList.push_back(runner.controller);
        if (!runners.empty()) camera->TagetTrans = runners[0].node();
    }

    const PlayerInfo& profile() const { return *game->playerInfo; }

    engine::GameObject* AddScenery(const std::string& name) {
        engine::GameObject* scenery = world.CreateGameObject(name);
        game->allScenes.push_back(scenery);
        return scenery;
    }

    engine::World world;
    RunnerLoadController* loader = nullptr;
    RunnerGameController* game = nullptr;
    CamerasController* camera = nullptr;
    engine::Transform* cameraNode = nullptr;
    std::vector<Runner> runners;
    engine::Camera* closeUp = nullptr;
    std::shared_ptr<PlayerInfo> loadedProfile;
    std::shared_ptr<engine::AnimatorController> animation = RunnerAnimation();

  private:
    void AddRunner(int index) {
        const bool player = index == 0;
        engine::GameObject* born =
            world.CreateGameObject(player ? "PlayerBorn" : "NPCBorn" + std::to_string(index));
        born->transform()->SetPosition(engine::Vector3(1.5f * static_cast<float>(index), 0, 0));
        engine::GameObject* body = world.CreateGameObject("Runner", born->transform());
        body->SetTag("Player");
        body->AddComponent<engine::CharacterController>();
        Runner runner;
        runner.effect = body->AddComponent<Effect>();
        runner.controller = body->AddComponent<PlayerController>();
        runner.controller->PlayerType = player ? PlayerType::Player : PlayerType::Npc;
        runner.controller->MyselfName = player ? "Me" : "Npc" + std::to_string(index);
        runner.effect->Effect_xuli = world.CreateGameObject("FX_xuli", body->transform());
        runner.effect->Effect_xuli->SetActive(false);
        engine::GameObject* model = world.CreateGameObject("Player", body->transform());
        runner.bip = world.CreateGameObject("Bip001", model->transform())->transform();
        runner.animator = model->AddComponent<engine::Animator>();
        runner.animator->SetController(animation);
        runner.controller->playerAnimator = runner.animator;
        world.CreateGameObject("NamePoint", body->transform());
        if (player) {
            closeUp = world.CreateGameObject("CloseUp", model->transform())
                          ->AddComponent<engine::Camera>();
            closeUp->SetEnabled(false);
        }
        runners.push_back(runner);
    }
};

}  // namespace
