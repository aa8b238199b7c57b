#pragma once
// Jumps in a race scene built in code: TrackScene's runners with an animator controller
// that has every jump state, the speed-line and landing effects, the input component,
// the race camera with a close-up camera on the player's model, and the HUD's jump
// button, guide hint, tip picture and name labels. Jump regions and checkpoints are
// real trigger volumes; by default they cover only the player's lane, so that a twin
// NPC beside it runs the same race without them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "flow/CamerasController.h"
#include "race/InputController.h"
#include "race/JumpRegion.h"
#include "race/JumpTips.h"
#include "tests/race/TrackScene.h"
#include "ui/RunnerUIController.h"

namespace {

constexpr float kStep = 0.02f;  // the engine's fixed step
// Jump clips shorter than a second, so that windows read as plain shares of the jump
// (instead of shares of the length in seconds) would show.
constexpr float kJumpClip = 0.8f;
constexpr float kPerfectClip = 0.9f;
constexpr float kLaneOnly = 1.0f;  // a volume this wide covers the player's lane alone

inline std::shared_ptr<engine::AnimatorController> JumpAnimation() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->defaultState = "Idle";
    c->clips = {{"Idle", 1, {}},
                {"run", 0.5f, {}},
                {"Jmp", kJumpClip, {}},
                {"Jmp_A", kJumpClip, {}},
                {"Jmp_B", kJumpClip, {}},
                {"Jmp_C", kJumpClip, {}},
                {"Jump_Perfect", kPerfectClip, {}},
                {"fly", 1, {}},
                {"ArrivedRun", 1, {}}};
    for (const char* loop : {"Idle", "run", "fly", "ArrivedRun"})
        c->states.push_back({loop, loop, 1, true});
    // The controller's own way back to "run", after the landing point of each clip.
    for (const char* jump : {"Jmp", "Jmp_A", "Jmp_B", "Jmp_C", "Jump_Perfect"}) {
        c->states.push_back({jump, jump, 1, false});
        c->transitions.push_back({jump, "run", true, 1, {}});
    }
    return c;
}

inline bool InOrdinaryJump(const Runner& runner) {
    const engine::AnimatorStateInfo info = runner.animator->GetCurrentAnimatorStateInfo(0);
    for (const char* jump : {"Jmp", "Jmp_A", "Jmp_B", "Jmp_C"})
        if (info.IsName(jump)) return true;
    return false;
}

class JumpScene : public TrackScene {
  public:
    explicit JumpScene(int runnerCount = 1,
                       std::shared_ptr<PlayerInfo> profile = std::make_shared<PlayerInfo>())
        : TrackScene(runnerCount, std::move(profile)) {
        for (Runner& runner : runners) PrepareRunner(runner);
        input = world.CreateGameObject("InputController")->AddComponent<InputController>();
        camera = world.CreateGameObject("CamerasController")->AddComponent<CamerasController>();
        closeUp = world.CreateGameObject("CloseUp", player().animator->transform())
                      ->AddComponent<engine::Camera>();
        closeUp->SetEnabled(false);
        BuildHud();
    }

    Runner& player() { return runners[0]; }
    PlayerController& pc(size_t i = 0) { return *runners[i].controller; }

    // Scene start, every runner in "run", then the race runs.
    void StartRace(GameType type = GameType::NORMAL_TYPE) {
        StartScene();
        loader.nowGameType = type;
        game->PlayerRun();
        Frames();  // the animators enter "run"
        game->GameStart = true;
    }

    // One frame with exactly one physics step.
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) world.Frame(kStep, kStep);
    }
    // One physics step at a time until the condition holds; false after `seconds`.
    bool StepUntil(const std::function<bool()>& condition, float seconds = 10.0f) {
        for (int i = 0; i * kStep <= seconds; ++i) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }

    // A jump region from world z `from` to `to`, `width` wide around x.
    JumpRegion* AddRegion(JumpRegionType type, float from, float to, Pos pos = Pos::None,
                          float width = kLaneOnly, float x = 0.0f) {
        const bool perfect = type == JumpRegionType::PrefectJumpRegion;
        engine::GameObject* volume =
            AddVolume(perfect ? "PerfectRegion" : "GreatRegion", (from + to) / 2, width, x);
        volume->GetComponent<engine::BoxCollider>()->size.z = to - from;
        auto* region = volume->AddComponent<JumpRegion>();
        region->jumpRegionType = type;
        region->pos = pos;
        return region;
    }
    engine::GameObject* AddFinish(float z, float width = kAcrossTrack, float x = 0.0f) {
        return AddVolume("TheEnd", z, width, x);
    }

    // The player's jump press, as the HUD's button or a swipe makes it.
    void Press() { input->isJump = true; }
    // The HUD's jump button going down.
    void PressJumpButton() {
        engine::PointerEventData data;
        hud->Jump(data);
    }

    // The tip picture now shown, as its JumpTips value; -1 for none of them.
    int TipShown() const {
        for (size_t i = 0; i < hud->JumpTipsSp.size(); ++i)
            if (hud->JumpImage->sprite == hud->JumpTipsSp[i]) return static_cast<int>(i);
        return -1;
    }
    bool JumpButtonEnabled() const { return hud->JumpBtn->interactable; }
    bool Paused() const { return engine::Time::timeScale() == 0.0f; }

    std::shared_ptr<engine::AnimatorController> jumpAnimation = JumpAnimation();
    InputController* input = nullptr;
    CamerasController* camera = nullptr;
    engine::Camera* closeUp = nullptr;
    RunnerUIController* hud = nullptr;

  private:
    void PrepareRunner(Runner& runner) {
        runner.animator->SetController(jumpAnimation);
        runner.controller->NPCAddVec_Time = 1e9f;  // no random NPC speed-ups
        engine::Transform* body = runner.controller->transform();
        runner.effect->Effect_suduxian = world.CreateGameObject("Effect_suduxian", body);
        runner.effect->Effect_Luodi = world.CreateGameObject("Effect_Luodi", body);
        runner.effect->Effect_suduxian->SetActive(false);
        runner.effect->Effect_Luodi->SetActive(false);
    }

    void BuildHud() {
        engine::GameObject* object = world.CreateGameObject("RunnerUIController");
        hud = object->AddComponent<RunnerUIController>();
        engine::Transform* node = object->transform();
        hud->JumpBtn = world.CreateGameObject("JumpBtn", node)->AddComponent<engine::Button>();
        hud->Head = world.CreateGameObject("Head", node)->AddComponent<engine::Image>();
        hud->JumpImage = world.CreateGameObject("JumpImage", node)->AddComponent<engine::Image>();
        for (const char* tip : {"blank", "tooEarly", "tooLate", "great", "perfect"})
            hud->JumpTipsSp.push_back(std::make_shared<engine::Sprite>(tip));
        for (size_t i = 0; i < runners.size(); ++i)
            hud->NameLabelTextList.push_back(
                world.CreateGameObject("NameLabel", node)->AddComponent<engine::Text>());
    }
};

class JumpTest : public TrackTest {};

}  // namespace
