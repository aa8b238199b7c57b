// One frame with something in every phase: a component, a system, a timed sequence, a
// delayed call, a tween and a destroyed object. The whole sequence is compared, so
// any two phases that swap fail here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SystemOrder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Every recorder in this file appends here, which puts components, systems and callbacks into one
// common order.
std::vector<std::string> calls;

class Doomed : public Component {
  public:
    void OnDestroy() override { calls.push_back("OnDestroy"); }
};

class Recorder : public Component {
  public:
    // Set by the test once both objects exist; Update dereferences it, so it must be set before
    // the first frame.
    Doomed* doomed = nullptr;
    void Start() override {
        // The press is queued before the frame starts. Seeing it here shows that input is latched
        // before Start; latched later, the entry would be plain "Start".
        calls.push_back(Input::GetMouseButtonDown(0) ? "Start, pointer latched" : "Start");
    }
    void FixedUpdate() override { calls.push_back("FixedUpdate"); }
    void Update() override {
        calls.push_back("Update");
        // Requested in the middle of the frame, yet OnDestroy is expected only after Render,
        // because destruction waits for the end of the frame.
        World::Current()->Destroy(doomed->gameObject());
    }
    void LateUpdate() override { calls.push_back("LateUpdate"); }
    Coroutine NextFrame() {
        co_await Wait::Frame();
        calls.push_back("sequence resumes");
    }
};

// Between the tweens and the animators, as the ad SDK's queue is.
struct RecordingSystem : WorldSystem {
    static constexpr int kOrder = SystemOrder::kTweens + 1;
    void PhysicsStep(float) override { calls.push_back("system PhysicsStep"); }
    void PointerEvents() override { calls.push_back("system PointerEvents"); }
    void Advance(float, float) override { calls.push_back("system Advance"); }
    void Forget(Component&) override { calls.push_back("system Forget"); }
};

TEST(FrameOrderTest, OneFrameRunsEveryPhaseInItsPlace) {
    calls.clear();
    World world;
    world.GetSystem<RecordingSystem>();
    GameObject* object = world.CreateGameObject("recorder");
    auto* recorder = object->AddComponent<Recorder>();
    recorder->doomed = world.CreateGameObject("doomed")->AddComponent<Doomed>();
    recorder->StartCoroutine("next", recorder->NextFrame());
    recorder->Invoke("call", 0, [] { calls.push_back("delayed call"); });
    Tweens::Move(*object->transform(), {0, 1, 0}, 0).OnComplete([] {
        calls.push_back("tween completes");
    });
    Input::QueuePress({10, 10});

    world.Frame(0.02f, 0.02f);  // exactly one physics step
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "Start, pointer latched",
                         "FixedUpdate",
                         "system PhysicsStep",
                         "system PointerEvents",
                         "Update",
                         "sequence resumes",
                         "delayed call",
                         "tween completes",
                         "system Advance",
                         "LateUpdate",
                         "OnDestroy",
                         "system Forget",
                     }));
    Input::Reset();
}

}  // namespace
