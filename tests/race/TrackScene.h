#pragma once
// Track objects in a race scene built in code: the race flow controller, runners each
// under its birth point, in lanes 1.5 units apart along x facing +z (made like runner models:
// mover, effects, controller, the model with its animator as child 1, the name anchor as child 2),
// trigger volumes across the lanes, and runners pushed into them through their
// movers, so that the engine's trigger detection reports every contact. While
// GameStart is false the runners' own physics steps do nothing, so a push is the only
// thing that moves them.
//
// The loader is a bare component outside the world: the track reads only its level
// kind and calls its GameOver(), and its own scene start would load real levels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AllAdSDKCommonTools.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Sprite.h"
#include "engine/services/Debug.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/RunnerGameController.h"
#include "flow/RunnerLoadController.h"
#include "progress/GameData.h"
#include "race/Effect.h"
#include "race/Hurdle.h"
#include "race/PlayerController.h"
#include "race/PlayerInfo.h"
#include "tests/flow/SceneParts.h"
#include "ui/RunnerUIController.h"

namespace {

constexpr float kLaneWidth = 1.5f;
constexpr float kAcrossTrack = 20.0f;

inline std::shared_ptr<engine::AnimatorController> TrackRunnerAnimation() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->clips = {{"Idle", 1, {}}, {"run", 0.5f, {}}, {"ArrivedRun", 1, {}}};
    c->states = {
        {"Idle", "Idle", 1, true}, {"run", "run", 1, true}, {"ArrivedRun", "ArrivedRun", 1, true}};
    return c;
}

struct Runner : RunnerParts {
    engine::CharacterController* mover = nullptr;
    engine::GameObject* object() const { return controller->gameObject(); }
};

class TrackScene : public SceneFrames<TrackScene> {
  public:
    static constexpr float kPatience = 10.0f;

    // Runner i is named kNames[i]; runner 0 is the player's, the others are NPCs.
    static constexpr const char* kNames[] = {"Me", "Tom", "David", "Will", "Black"};

    explicit TrackScene(int runnerCount,
                        std::shared_ptr<PlayerInfo> profile = std::make_shared<PlayerInfo>()) {
        RunnerLoadController::Instance = &loader;
        game = world.CreateGameObject("RunnerGameController")->AddComponent<RunnerGameController>();
        game->playerInfo = std::move(profile);
        for (int i = 0; i < runnerCount; ++i) AddRunner(i);
        engine::Debug::AddSink(log);
    }
    ~TrackScene() { engine::Debug::RemoveSink(log); }

    const PlayerInfo& profile() const { return *game->playerInfo; }

    // A trigger volume 0.2 deep at world z, `width` wide around x, 2 high.
    engine::GameObject* AddVolume(const std::string& name, float z, float width = kAcrossTrack,
                                  float x = 0.0f) {
        engine::GameObject* volume = world.CreateGameObject(name);
        volume->transform()->SetPosition(engine::Vector3(x, 0, z));
        auto* box = volume->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = engine::Vector3(width, 2, 0.2f);
        return volume;
    }
    template <class T>
    T* Add(const std::string& name, float z, float width = kAcrossTrack, float x = 0.0f) {
        return AddVolume(name, z, width, x)->AddComponent<T>();
    }

    // A hurdle as its prefab holds it: animator with "Down", the model as child 0 and
    // the knock effect, inactive, as child 1.
    Hurdle* AddHurdle(float z, float width = kAcrossTrack, float x = 0.0f) {
        engine::GameObject* volume = AddVolume("Hurdle", z, width, x);
        volume->AddComponent<engine::Animator>()->SetController(HurdleAnimation());
        world.CreateGameObject("Model", volume->transform());
        world.CreateGameObject("Effect_LanGan", volume->transform())->SetActive(false);
        return volume->AddComponent<Hurdle>();
    }

    // Moves the runner dz along z through its mover (swept), then lets two frames run
    // so that at least one physics step has reported the contacts.
    void Push(const Runner& runner, float dz) {
        runner.mover->Move(engine::Vector3(0, 0, dz));
        Frames(2);
    }

    std::vector<std::string> Errors() const { return log->Texts(engine::LogLevel::Error); }

    // The HUD parts the track drives: the rank picture, with one picture per place
    // from 0 (none yet) up, and one name label per runner.
    RunnerUIController* AddHud() {
        engine::GameObject* node = world.CreateGameObject("RunnerUIController");
        hud = node->AddComponent<RunnerUIController>();
        hud->RankImage =
            world.CreateGameObject("RankImage", node->transform())->AddComponent<engine::Image>();
        for (size_t place = 0; place <= runners.size(); ++place)
            hud->RankSp.push_back(
                std::make_shared<engine::Sprite>("Rank" + std::to_string(place) + ".png"));
        for (size_t i = 0; i < runners.size(); ++i)
            hud->NameLabelTextList.push_back(world.CreateGameObject("NameLabel", node->transform())
                                                 ->AddComponent<engine::Text>());
        return hud;
    }
    // The place the HUD's rank picture shows (0 before any), -1 for no known picture.
    int ShownPlace() const {
        for (size_t place = 0; place < hud->RankSp.size(); ++place)
            if (hud->RankImage->sprite == hud->RankSp[place]) return int(place);
        return -1;
    }

    // Declared before the world, so that it outlives everything in it.
    RunnerLoadController loader;
    engine::World world;
    RunnerGameController* game = nullptr;
    RunnerUIController* hud = nullptr;
    std::vector<Runner> runners;
    std::shared_ptr<engine::AnimatorController> animation = TrackRunnerAnimation();
    std::shared_ptr<engine::LogCapture> log = std::make_shared<engine::LogCapture>();

  private:
    void AddRunner(int index) {
        // The race flow puts every runner back at local zero under its birth point.
        engine::GameObject* born = world.CreateGameObject("Born" + std::to_string(index));
        born->transform()->SetPosition(engine::Vector3(kLaneWidth * float(index), 0, 0));
        engine::GameObject* body = world.CreateGameObject(kNames[index], born->transform());
        body->SetTag("Player");
        Runner runner;
        runner.mover = body->AddComponent<engine::CharacterController>();
        runner.effect = body->AddComponent<Effect>();
        runner.controller = body->AddComponent<PlayerController>();
        runner.controller->PlayerType = index == 0 ? PlayerType::Player : PlayerType::Npc;
        runner.controller->MyselfName = kNames[index];
        runner.effect->Effect_xuli = world.CreateGameObject("Effect_xuli", body->transform());
        engine::GameObject* model = world.CreateGameObject("Player", body->transform());
        world.CreateGameObject("Bip001", model->transform());
        runner.animator = model->AddComponent<engine::Animator>();
        runner.animator->SetController(animation);
        runner.controller->playerAnimator = runner.animator;
        world.CreateGameObject("NamePoint", body->transform());
        game->PlayerList.push_back(runner.controller);
        runners.push_back(runner);
    }
};

// An interstitial slot that is always ready and counts its shows.
class ReadyInterstitial : public AdItem {
  public:
    int shows = 0;
    bool IsCanShow() override { return true; }
    void Show() override { ++shows; }
};

// Every track test starts from a fresh launch and leaves no store or ad slot behind.
class TrackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::PlayerPrefs::Bind(engine::PrefsStore::OpenInMemory());
        AllAdSDKCommonTools::ResetForNewSession();
        engine::RenderSettings::Reset();
        engine::Random::InitState(7);
    }
    void TearDown() override {
        AllAdSDKCommonTools::ResetForNewSession();
        engine::PlayerPrefs::Bind(nullptr);
    }
};

}  // namespace
