/*
 * Pins down when World calls a component's methods: creation, start, the phases of a frame,
 * activation, application pause and destruction, along with coroutines and systems. Recorder
 * writes each callback to a shared list, and the tests compare that list with the expected order,
 * often clearing it first to look at one stretch only. Time moves solely through Frame, whose
 * arguments are chosen to give a known number of physics steps or to outlast a wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Shared by all Recorders, so it shows the order between components too. SetUp empties it because
// it outlives each test's world.
std::vector<std::string> calls;

class Recorder : public Component {
  public:
    explicit Recorder(std::string label = "r", int order = 0)
        : label_(std::move(label)), order_(order) {}
    // Lower values go first; equal ones keep the order in which they were built.
    int ExecutionOrder() const override { return order_; }
    void Awake() override { calls.push_back(label_ + ".Awake"); }
    void OnEnable() override { calls.push_back(label_ + ".OnEnable"); }
    void Start() override { calls.push_back(label_ + ".Start"); }
    void FixedUpdate() override { calls.push_back(label_ + ".FixedUpdate"); }
    void Update() override { calls.push_back(label_ + ".Update"); }
    void LateUpdate() override { calls.push_back(label_ + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label_ + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label_ + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        calls.push_back(label_ + (paused ? ".Pause" : ".Resume"));
    }

  private:
    std::string label_;
    int order_;
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { calls.clear(); }
    World world;
};

TEST_F(LifecycleTest, FrameOrderAndStartBeforeFirstStep) {
    GameObject* go = world.CreateGameObject("a");
    // The object is active and no build is open, so Awake and OnEnable run inside this call. Start
    // waits for the next frame.
    go->AddComponent<Recorder>("a");
    // 0.02 s frame: exactly one physics step.
    world.Frame(0.02f, 0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate",
                                               "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ApplicationPauseReachesAwakeEnabledActiveComponentsInOrder) {
    world.CreateGameObject("a")->AddComponent<Recorder>("late", 10);
    world.CreateGameObject("b")->AddComponent<Recorder>("early", -5);
    // Awoken first and disabled afterwards, so being awake is not enough to receive the pause.
    world.CreateGameObject("c")->AddComponent<Recorder>("disabled")->SetEnabled(false);
    GameObject* hidden = world.CreateGameObject("d");
    hidden->AddComponent<Recorder>("inactive");
    hidden->SetActive(false);
    GameObject* never = world.CreateGameObject("e");
    // Hidden before its component is added, so that one never wakes; "inactive" above had woken
    // before it was hidden. Both must be passed over.
    never->SetActive(false);
    never->AddComponent<Recorder>("neverAwoken");
    calls.clear();
    // Not started yet: the app may go away before the first frame.
    world.ApplicationPause(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"early.Pause", "late.Pause"}));
    // Lets Start run, so the resume is checked on started components as the pause was on unstarted
    // ones.
    world.Frame(0.02f, 0.02f);
    calls.clear();
    world.ApplicationPause(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"early.Resume", "late.Resume"}));
}

TEST_F(LifecycleTest, CreationAndStartFollowExecutionOrderThenBuildOrder) {
    // Between BeginBuild and EndBuild the creation callbacks are held back, so they can be sorted
    // over the whole batch rather than follow the order of the calls.
    world.BeginBuild();
    world.CreateGameObject("x")->AddComponent<Recorder>("late", 10);
    world.CreateGameObject("y")->AddComponent<Recorder>("first", 0);
    world.CreateGameObject("z")->AddComponent<Recorder>("early", -5);
    world.CreateGameObject("w")->AddComponent<Recorder>("second", 0);
    EXPECT_TRUE(calls.empty());
    world.EndBuild();
    std::vector<std::string> awakes(calls.begin(), calls.end());
    // Sorted by order: -5, 0, 0, 10, with "first" ahead of "second" because it was built earlier.
    // Each component gets Awake and OnEnable together, before the next one wakes.
    EXPECT_EQ(awakes, (std::vector<std::string>{"early.Awake", "early.OnEnable", "first.Awake",
                                                "first.OnEnable", "second.Awake", "second.OnEnable",
                                                "late.Awake", "late.OnEnable"}));
    calls.clear();
    world.Frame(0.001f, 0.001f);
    // The four Starts fill the first four entries, so every component has started before any of
    // them is updated.
    EXPECT_EQ(calls[0], "early.Start");
    EXPECT_EQ(calls[1], "first.Start");
    EXPECT_EQ(calls[2], "second.Start");
    EXPECT_EQ(calls[3], "late.Start");
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivation) {
    GameObject* parent = world.CreateGameObject("panel");
    parent->SetActive(false);
    // The child is active itself, but its parent is not, and that alone holds back its Awake.
    GameObject* child = world.CreateGameObject("card", parent->transform());
    auto* recorder = child->AddComponent<Recorder>("card");
    world.Frame(0.02f, 0.02f);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(recorder->awoken());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"card.Awake", "card.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    // Awake happens once; later switches of the parent give only OnDisable and OnEnable.
    EXPECT_EQ(calls, (std::vector<std::string>{"card.Awake", "card.OnEnable", "card.OnDisable",
                                               "card.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrame) {
    GameObject* go = world.CreateGameObject("doomed");
    GameObject* child = world.CreateGameObject("child", go->transform());
    // Points at the child, though the parent is what gets destroyed: the handle must go empty for
    // the whole subtree.
    Ref<GameObject> handle(child);
    go->AddComponent<Recorder>("d");
    world.Frame(0.001f, 0.001f);
    calls.clear();
    world.Destroy(go);
    EXPECT_FALSE(handle);
    // Handles are empty at once, but both objects stay in the world until the frame ends.
    EXPECT_EQ(world.objects().size(), 2u);
    world.Frame(0.001f, 0.001f);
    // No Update appears: a component marked for destruction takes no further part in the frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"d.OnDestroy"}));
    EXPECT_TRUE(world.objects().empty());
}

class Sequencer : public Component {
  public:
    std::vector<std::string> log;
    // The tag is taken by value because the coroutine outlives the call; a reference to the
    // caller's temporary would dangle after the wait.
    Coroutine Steps(std::string tag, float seconds) {
        log.push_back(tag + ":begin");
        co_await Wait::Seconds(seconds);
        log.push_back(tag + ":end");
    }
};

TEST_F(LifecycleTest, CoroutineRunsAtOnceAndStopsByName) {
    GameObject* go = world.CreateGameObject("s");
    auto* s = go->AddComponent<Sequencer>();
    s->StartCoroutine("dely", s->Steps("a", 0.1f));
    // Reusing a name does not replace the earlier coroutine. Both run, and stopping by that name
    // ends both.
    s->StartCoroutine("dely", s->Steps("b", 0.1f));
    s->StartCoroutine("other", s->Steps("c", 0.1f));
    EXPECT_EQ(s->log, (std::vector<std::string>{"a:begin", "b:begin", "c:begin"}));
    s->StopCoroutine("dely");
    // Ten frames of 1/60 s are about 0.167 s, enough for the 0.1 s wait of "c" to end.
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60, 1.0f / 60);
    EXPECT_EQ(s->log, (std::vector<std::string>{"a:begin", "b:begin", "c:begin", "c:end"}));
}

TEST_F(LifecycleTest, TimeScaleZeroFreezesScaledWaitsAndPhysicsButNotFrames) {
    GameObject* go = world.CreateGameObject("s");
    auto* s = go->AddComponent<Sequencer>();
    go->AddComponent<Recorder>("r");
    world.Frame(0.02f, 0.02f);
    s->StartCoroutine("wait", s->Steps("w", 0.0f));
    Time::SetTimeScale(0);
    calls.clear();
    for (int i = 0; i < 5; ++i) world.Frame(0.02f, 0.02f);
    // Only "w:begin" is there: at scale 0 even a wait of zero seconds does not end.
    EXPECT_EQ(s->log.size(), 1u);
    // Physics steps come from scaled time, which stands still, while Update still runs once for
    // each of the five frames.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.FixedUpdate"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Update"), 5);
    // The scale is set through a static call, so it is put back before the test ends.
    Time::SetTimeScale(1);
    world.Frame(0.02f, 0.02f);
    EXPECT_EQ(s->log.back(), "w:end");
}

TEST_F(LifecycleTest, ZeroSecondWaitResumesNextFrameAndDeactivationStops) {
    GameObject* go = world.CreateGameObject("s");
    auto* s = go->AddComponent<Sequencer>();
    world.Frame(0.02f, 0.02f);
    s->StartCoroutine("zero", s->Steps("z", 0.0f));
    s->StartCoroutine("long", s->Steps("l", 1.0f));
    // Both have logged their beginning and are waiting; even the zero wait does not resume inside
    // StartCoroutine.
    EXPECT_EQ(s->log.size(), 2u);
    world.Frame(0.02f, 0.02f);
    EXPECT_EQ(s->log.back(), "z:end");
    go->SetActive(false);
    // Switching the object back on does not revive "long", which was stopped by the deactivation.
    go->SetActive(true);
    // 100 frames of 0.02 s make 2 s, well past the 1 s wait, so "l:end" would have appeared if it
    // were still running.
    for (int i = 0; i < 100; ++i) world.Frame(0.02f, 0.02f);
    EXPECT_EQ(s->log.back(), "z:end");
}

}  // namespace

namespace {

// Systems are found by type, so each N gives a separate system with its own order and counter.
template <int N>
struct CountingSystem : engine::WorldSystem {
    static constexpr int kOrder = N;
    int advances = 0;
    void Advance(float, float) override { ++advances; }
};

// A system that creates others from inside a phase, as a click's first tween does.
struct SpawningSystem : engine::WorldSystem {
    static constexpr int kOrder = 0;
    void Advance(float, float) override {
        World& world = *World::Current();
        // Orders 1 to 4 come after this system's 0, so a phase that walked the growing list would
        // reach the new ones in the same frame. On later frames these calls return the existing
        // systems.
        world.GetSystem<CountingSystem<1>>();
        world.GetSystem<CountingSystem<2>>();
        world.GetSystem<CountingSystem<3>>();
        world.GetSystem<CountingSystem<4>>();
    }
};

TEST_F(LifecycleTest, SystemsCreatedDuringAPhaseJoinFromTheNextOne) {
    world.GetSystem<SpawningSystem>();
    world.Frame(0.02f, 0.02f);
    ASSERT_NE(world.FindSystem<CountingSystem<4>>(), nullptr);
    // Created during the first frame's Advance, it has not been advanced yet; the second frame
    // brings the count to exactly 1.
    EXPECT_EQ(world.FindSystem<CountingSystem<4>>()->advances, 0);
    world.Frame(0.02f, 0.02f);
    EXPECT_EQ(world.FindSystem<CountingSystem<1>>()->advances, 1);
    EXPECT_EQ(world.FindSystem<CountingSystem<4>>()->advances, 1);
}

}  // namespace
