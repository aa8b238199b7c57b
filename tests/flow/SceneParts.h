#pragma once
// What the race scenes built in code share: frames of 60 a second, the parts of a
// runner the tests look at, the hurdle's animation and the frame loop.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "race/Effect.h"
#include "race/PlayerController.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

inline std::shared_ptr<engine::AnimatorController> HurdleAnimation() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameters = {{"Down", false}};
    c->clips = {{"Stand", 1, {}}};
    c->states = {{"Stand", "Stand", 1, true}};
    return c;
}

struct RunnerParts {
    PlayerController* controller = nullptr;
    Effect* effect = nullptr;
    engine::Animator* animator = nullptr;
    bool InState(const char* state) const {
        return animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
};

// The frame loop of a scene that owns `world` and its flow controller `game`, and
// names in kPatience the seconds RunUntil waits at most unless told otherwise.
template <class Scene>
class SceneFrames {
  public:
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) world().Frame(kFrame, kFrame);
    }
    // Frames until the condition holds, at most `seconds` of frame time; false if never.
    bool RunUntil(const std::function<bool()>& condition, float seconds = Scene::kPatience) {
        for (int i = 0; i * kFrame <= seconds; ++i) {
            if (condition()) return true;
            Frames();
        }
        return condition();
    }
    bool Running(const engine::Component& owner, const char* sequence) {
        return world().coroutines().Count(owner, sequence) > 0;
    }
    // Scene start and the runner reset that follows it (PlayerNum is then counted).
    void StartScene() {
        Frames();
        ASSERT_TRUE(RunUntil([&] { return !Running(*scene().game, "dely"); }));
    }

  private:
    Scene& scene() { return static_cast<Scene&>(*this); }
    engine::World& world() { return scene().world; }
};

}  // namespace
