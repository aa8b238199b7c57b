/*
 * Checks when trigger enter and exit reports are sent, to which components and in what order.
 * Volume and Runner build triggers and moving capsules whose TriggerLog writes each report as a
 * line into log; a test then moves or changes them, calls Step and compares the lines. Character
 * controllers are the movers: Move is swept over the whole step, while a position set directly
 * counts only where it ends. Sorted is used where the order of the lines is not the point. Table
 * tests call Fresh before every case, so no object or line carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

// Writes "label:enter:Name/Tag" for every report it gets.
class TriggerLog : public Component {
  public:
    // lines is borrowed and has to outlive the component. Listeners share one log, so the order of
    // its lines is the order of delivery.
    TriggerLog(std::vector<std::string>* lines, std::string label)
        : lines_(lines), label_(std::move(label)) {}
    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }

  private:
    void Write(const char* kind, Collider& other) {
        lines_->push_back(label_ + ":" + kind + ":" + other.gameObject()->name() + "/" +
                          other.gameObject()->tag());
    }
    std::vector<std::string>* lines_;
    std::string label_;
};

// Runs its action on the first enter it gets.
class OnFirstEnter : public Component {
  public:
    explicit OnFirstEnter(std::function<void(OnFirstEnter&, Collider&)> action)
        : action_(std::move(action)) {}
    void OnTriggerEnter(Collider& other) override {
        // The action is moved into a local before it runs. The member is empty from then on, so
        // later enters do nothing, and the running function stays alive even if it destroys this
        // component.
        if (auto action = std::exchange(action_, nullptr)) action(*this, other);
    }

  private:
    std::function<void(OnFirstEnter&, Collider&)> action_;
};

// The helpers are public because the case tables call them through a PhysicsWorldTest&, which
// protected access would not allow from inside a test body.
class PhysicsWorldTest : public ::testing::Test {
  public:
    World& world() { return *scene_; }
    // Starts over in an empty world, for the next case of a table.
    void Fresh() {
        // The old world is gone before the new one is built; assigning without the reset would
        // have both alive for a moment.
        scene_.reset();
        scene_ = std::make_unique<World>();
        log.clear();
    }

    // A trigger box logging as its name; the bottom of the box stands on y = 0.
    GameObject* Volume(const std::string& name, const Vector3& position, const Vector3& size,
                       Transform* parent = nullptr) {
        GameObject* go = world().CreateGameObject(name, parent);
        go->SetTag("Track");
        // The position is in world space even below a parent, while size is local and takes on the
        // parent's scale. Half the height is added since the box is centred: height 2 puts the
        // centre at y = 1.
        go->transform()->SetPosition(position + Vector3(0, size.y / 2, 0));
        auto* box = go->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        go->AddComponent<TriggerLog>(&log, name);
        return go;
    }
    // An upright runner 1.8 high standing at `position`, logging as its name.
    CharacterController* Runner(const std::string& name, const Vector3& position,
                                float radius = 0.3f, const std::string& tag = "Player") {
        GameObject* go = world().CreateGameObject(name);
        go->SetTag(tag);
        go->transform()->SetPosition(position);
        auto* controller = go->AddComponent<CharacterController>();
        controller->radius = radius;
        controller->height = 1.8f;
        // Half of height 1.8, so the capsule's foot is at the object's own position.
        controller->center = {0, 0.9f, 0};
        go->AddComponent<TriggerLog>(&log, name);
        return controller;
    }
    void Step() { world().Frame(0.02f, 0.02f); }  // exactly one physics step
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }
    std::vector<std::string> Sorted() const {
        std::vector<std::string> lines = log;
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    std::vector<std::string> log;

  private:
    // Declared after log, so it is destroyed first and the components do not outlive the vector
    // they write to.
    std::unique_ptr<World> scene_ = std::make_unique<World>();
};

TEST_F(PhysicsWorldTest, EnterAndExitReachEveryEnabledComponentOnBothSidesOnce) {
    const float gateZ = 5;
    const float gateDepth = 1;
    const float radius = 0.3f;
    const float perStep = 0.25f;
    GameObject* gate = Volume("TheEnd", {0, 0, gateZ}, {4, 2, gateDepth});
    gate->SetTag("Finish");
    gate->AddComponent<TriggerLog>(&log, "second");
    gate->AddComponent<TriggerLog>(&log, "disabled")->SetEnabled(false);
    CharacterController* runner = Runner("Runner", {0, 0, 0}, radius);

    int enteredAt = -1;
    int exitedAt = -1;
    for (int step = 1; step <= 40; ++step) {
        runner->Move({0, 0, perStep});
        Step();
        if (enteredAt < 0 && Count("Runner:enter:TheEnd/Finish") > 0) enteredAt = step;
        if (exitedAt < 0 && Count("Runner:exit:TheEnd/Finish") > 0) exitedAt = step;
    }
    for (const std::string label : {"TheEnd", "second"}) {
        EXPECT_EQ(Count(label + ":enter:Runner/Player"), 1) << label;
        EXPECT_EQ(Count(label + ":exit:Runner/Player"), 1) << label;
    }
    EXPECT_EQ(Count("Runner:enter:TheEnd/Finish"), 1);
    EXPECT_EQ(Count("Runner:exit:TheEnd/Finish"), 1);
    // Two enabled listeners on the gate and one on the runner, each with one enter and one exit,
    // make six.
    EXPECT_EQ(log.size(), 6u) << "the disabled component heard something";

    // Reported in the step where the capsule first touches the gate, and where it is
    // first clear of it.
    int touching = 0;
    while (touching * perStep + radius < gateZ - gateDepth / 2) ++touching;
    // With these numbers the gate spans z 4.5 to 5.5. The capsule's front is at 4.3 in step 16 and
    // 4.55 in step 17, so touching is 17; its back is at 5.45 in step 23 and 5.7 in step 24, so
    // clear is 24.
    int clear = touching;
    while (clear * perStep - radius <= gateZ + gateDepth / 2) ++clear;
    EXPECT_EQ(enteredAt, touching);
    EXPECT_EQ(exitedAt, clear);
}

struct PassCase {
    std::string name;
    std::function<GameObject*(PhysicsWorldTest&)> build;  // something thin around z = 5.2
};

// The runner moves 0.5 per step with a 0.05 radius: it stands at z = 5.0 and 5.5, never
// on the volumes, which only the sweep between the two can find.
TEST_F(PhysicsWorldTest, FastMoverIsReportedCrossingThinVolumes) {
    // At 5.0 the capsule's front reaches 5.05 and at 5.5 its back is at 5.45, while each volume
    // stays within about 5.15 to 5.25.
    const std::vector<PassCase> cases = {
        {"thin box",
         [](PhysicsWorldTest& t) {
             return t.Volume("Gate", {0, 0, 5.2f}, {4, 2, 0.1f});
         }},
        {"box turned about y",
         [](PhysicsWorldTest& t) {
             // Thin along x and long along z; the quarter turn swaps them, so it faces the runner
             // like the first box.
             GameObject* gate = t.Volume("Gate", {0, 0, 5.2f}, {0.1f, 2, 4});
             gate->transform()->SetEulerAngles({0, 90, 0});
             return gate;
         }},
        {"box under a turned, scaled parent",
         [](PhysicsWorldTest& t) {
             GameObject* level = t.world().CreateGameObject("Level");
             level->transform()->SetEulerAngles({0, -90, 0});
             level->transform()->SetLocalScale({0.5f, 1, 0.5f});
             // The parent's scale halves the footprint to 0.1 by 4, and its turn points the thin
             // side along z.
             GameObject* gate = t.Volume("Gate", {0, 0, 5.2f}, {0.2f, 2, 8}, level->transform());
             return gate;
         }},
        {"capsule lying across the lane",
         [](PhysicsWorldTest& t) {
             GameObject* bar = t.world().CreateGameObject("Gate");
             bar->SetTag("Track");
             bar->transform()->SetPosition({0, 1, 5.2f});
             auto* capsule = bar->AddComponent<CapsuleCollider>();
             capsule->isTrigger = true;
             capsule->direction = 0;
             capsule->radius = 0.04f;
             capsule->height = 4;
             bar->AddComponent<TriggerLog>(&t.log, "Gate");
             return bar;
         }},
    };
    for (const PassCase& c : cases) {
        Fresh();
        c.build(*this);
        CharacterController* runner = Runner("Runner", {0, 0, 0}, 0.05f);
        // Entry i covers the move from 0.5 * i to 0.5 * (i + 1), so entry 10 is the one from 5.0
        // to 5.5.
        std::vector<int> reportsPerStep;
        for (int step = 0; step < 20; ++step) {
            const size_t before = log.size();
            runner->Move({0, 0, 0.5f});
            Step();
            reportsPerStep.push_back(static_cast<int>(log.size() - before));
        }
        EXPECT_EQ(Sorted(),
                  (std::vector<std::string>{"Gate:enter:Runner/Player", "Gate:exit:Runner/Player",
                                            "Runner:enter:Gate/Track", "Runner:exit:Gate/Track"}))
            << c.name;
        // All four in the step from 5.0 to 5.5, enter before exit.
        EXPECT_EQ(reportsPerStep[10], 4) << c.name;
        // The size is checked before indexing, since a failed expectation above does not stop the
        // test. Gate comes first in each pair because it was registered before the runner.
        EXPECT_EQ(log.size() == 4 ? log[0] : "", "Gate:enter:Runner/Player") << c.name;
        EXPECT_EQ(log.size() == 4 ? log[2] : "", "Gate:exit:Runner/Player") << c.name;
    }
}

TEST_F(PhysicsWorldTest, TeleportsAreNotSwept) {
    Volume("Gate", {0, 0, 5}, {4, 2, 0.5f});
    CharacterController* runner = Runner("Runner", {0, 0, 0});
    // This step makes the runner known at z = 0, so the jump that follows has a start that could
    // be swept.
    Step();
    runner->transform()->SetPosition({0, 0, 10});
    Step();
    // The message is evaluated only on failure, so front() is not called on an empty log.
    EXPECT_TRUE(log.empty()) << log.front();
    runner->transform()->SetPosition({0, 0, 5});
    Step();
    EXPECT_EQ(Sorted(),
              (std::vector<std::string>{"Gate:enter:Runner/Player", "Runner:enter:Gate/Track"}));
}

// The turned slab's bounds reach well past its faces, so only a test in the slab's own
// frame tells these apart. The runner's radius is 0.3 and the slab is 0.2 thick.
TEST_F(PhysicsWorldTest, TurnedBoxIsTestedInItsOwnFrame) {
    struct Case {
        std::string name;
        bool alongFace;  // offset along the slab's face (its right) or across it (forward)
        float distance;
        bool touches;
    };
    // Across the face the limit is half the thickness plus the radius, 0.1 + 0.3 = 0.4, so 0.35
    // touches and 0.45 does not. Turned 45 degrees, the slab's bounds reach about 1.48 along x and
    // z; an offset of 1.2 across is about 0.85 on each, inside the bounds yet well clear of the
    // slab.
    const std::vector<Case> cases = {
        {"along the face", true, 1.5f, true},
        {"across, within reach", false, 0.35f, true},
        {"across, just out of reach", false, 0.45f, false},
        {"across, in the bounds' empty corner", false, 1.2f, false},
    };
    for (const Case& c : cases) {
        Fresh();
        GameObject* slab = Volume("Slab", {0, 0, 10}, {4, 2, 0.2f});
        slab->transform()->SetEulerAngles({0, 45, 0});
        const Transform& frame = *slab->transform();
        const Vector3 offset = (c.alongFace ? frame.right() : frame.forward()) * c.distance;
        Runner("Runner", Vector3(0, 0, 10) + offset);
        Step();
        EXPECT_EQ(Count("Slab:enter:Runner/Player"), c.touches ? 1 : 0) << c.name;
    }
}

enum class Kind { StaticTrigger, StaticSolid, MoverTrigger, MoverSolid };

TEST_F(PhysicsWorldTest, OnlyPairsWithATriggerAndAMoverReport) {
    struct Case {
        Kind first;
        Kind second;
        bool reports;
    };
    const std::vector<Case> cases = {
        {Kind::MoverSolid, Kind::StaticTrigger, true},
        {Kind::MoverTrigger, Kind::StaticSolid, true},
        {Kind::MoverTrigger, Kind::MoverTrigger, true},
        {Kind::MoverSolid, Kind::MoverTrigger, true},
        {Kind::MoverSolid, Kind::StaticSolid, false},
        {Kind::MoverSolid, Kind::MoverSolid, false},
        {Kind::StaticTrigger, Kind::StaticTrigger, false},
        {Kind::StaticTrigger, Kind::StaticSolid, false},
    };
    // A mover is a character controller and a static a plain box. Neither is placed, so the two
    // overlap where they are created and the kinds alone decide.
    const auto make = [this](const std::string& name, Kind kind) {
        GameObject* go = world().CreateGameObject(name);
        go->SetTag("Track");
        Collider* collider = nullptr;
        if (kind == Kind::MoverTrigger || kind == Kind::MoverSolid)
            collider = go->AddComponent<CharacterController>();
        else
            collider = go->AddComponent<BoxCollider>();
        collider->isTrigger = kind == Kind::StaticTrigger || kind == Kind::MoverTrigger;
        go->AddComponent<TriggerLog>(&log, name);
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        Fresh();
        make("first", cases[i].first);
        make("second", cases[i].second);
        Step();
        const std::vector<std::string> expected =
            cases[i].reports
                ? std::vector<std::string>{"first:enter:second/Track", "second:enter:first/Track"}
                : std::vector<std::string>{};
        EXPECT_EQ(Sorted(), expected) << "case " << i;
    }
}

// The gap from A to B goes 1.05, 0.45, -0.15 over the first two steps, while the radii add up to
// 0.1. They do not touch at the end of any step, so only a sweep between steps can find the
// meeting.
TEST_F(PhysicsWorldTest, MoversPassingEachOtherBetweenStepsStillMeet) {
    CharacterController* a = Runner("A", {0, 0, 0}, 0.05f);
    CharacterController* b = Runner("B", {0, 0, 1.05f}, 0.05f);
    a->isTrigger = true;
    for (int step = 0; step < 4; ++step) {
        a->Move({0, 0, 0.3f});
        b->Move({0, 0, -0.3f});
        Step();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter:B/Player", "B:enter:A/Player",
                                             "A:exit:B/Player", "B:exit:A/Player"}));
}

// A trigger below a runner rides along with it: it is swept with the runner's moves,
// and it never reports its own runner.
TEST_F(PhysicsWorldTest, CollidersBelowAMoverRideAlongAsPartsOfIt) {
    Volume("Gold", {0, 0, 5.2f}, {4, 2, 0.1f});
    CharacterController* runner = Runner("Runner", {0, 0, 0}, 0.05f);
    GameObject* body = world().CreateGameObject("Body", runner->transform());
    body->SetTag("Body");
    // This puts the body inside the runner's capsule, which reaches from y = 0 to 1.8. A trigger
    // touching a mover would otherwise report, but the expected lines hold no pair of Body and
    // Runner.
    body->transform()->SetLocalPosition({0, 1, 0});
    auto* part = body->AddComponent<CapsuleCollider>();
    part->isTrigger = true;
    part->radius = 0.05f;
    part->height = 0.5f;
    body->AddComponent<TriggerLog>(&log, "Body");
    for (int step = 0; step < 20; ++step) {
        runner->Move({0, 0, 0.5f});
        Step();
    }
    EXPECT_EQ(Sorted(),
              (std::vector<std::string>{"Body:enter:Gold/Track", "Body:exit:Gold/Track",
                                        "Gold:enter:Body/Body", "Gold:enter:Runner/Player",
                                        "Gold:exit:Body/Body", "Gold:exit:Runner/Player",
                                        "Runner:enter:Gold/Track", "Runner:exit:Gold/Track"}));
}

// Level objects are built, then placed; a volume moved or reshaped later, directly or
// through a node above it, is seen at the next step after SyncTransforms and within
// kStepsPerFullCheck steps without it, however many other volumes there are.
TEST_F(PhysicsWorldTest, StaticVolumesChangedAfterTheFirstStepAreFound) {
    struct Case {
        std::string name;
        std::function<void(GameObject* level, GameObject* gate)> change;
    };
    // The gate starts at (20, 1, 0) below the level root; the runner stands at z = 20.
    const std::vector<Case> cases = {
        {"root moved",
         [](GameObject* level, GameObject*) {
             // Added to (20, 1, 0) this gives (0, 1, 20), right on the runner. Each of the other
             // changes makes the gate reach that spot too.
             level->transform()->SetPosition({-20, 0, 20});
         }},
        {"root turned",
         [](GameObject* level, GameObject*) {
             // The turn carries local +x onto +z, so (20, 1, 0) becomes (0, 1, 20).
             level->transform()->SetEulerAngles({0, -90, 0});
         }},
        {"gate moved locally",
         [](GameObject*, GameObject* gate) {
             gate->transform()->SetLocalPosition({0, 1, 20});
         }},
        {"gate grown",
         [](GameObject*, GameObject* gate) {
             // Half of 41 is 20.5, so the box reaches from x = 20 back to -0.5 and along z to
             // 20.5, just past the runner.
             gate->GetComponent<BoxCollider>()->size = {41, 2, 41};
         }},
        {"gate centre shifted",
         [](GameObject*, GameObject* gate) {
             gate->GetComponent<BoxCollider>()->center = {-20, 0, 20};
         }},
        {"gate re-parented",
         [](GameObject* level, GameObject* gate) {
             GameObject* holder = level->world().CreateGameObject("Holder");
             holder->transform()->SetPosition({-20, 0, 20});
             // false keeps the local place, so the gate moves with its new parent; keeping the
             // world place would leave it where it was.
             gate->transform()->SetParent(holder->transform(), false);
         }},
    };
    for (const Case& c : cases) {
        for (const bool sync : {true, false}) {
            const std::string name = c.name + (sync ? " (synced)" : "");
            Fresh();
            GameObject* level = world().CreateGameObject("Level");
            GameObject* gate = Volume("Gate", {20, 0, 0}, {2, 2, 2}, level->transform());
            Transform* far = world().CreateGameObject("Far")->transform();
            for (int i = 0; i < 40; ++i) Volume("Far", {100, 0, i * 3.0f}, {1, 1, 1}, far);
            Runner("Runner", {0, 0, 20});
            // The first step takes in the volumes where they were built. Nothing may be reported
            // yet, or the enter counted below could not be put down to the change.
            Step();
            ASSERT_TRUE(log.empty()) << name;
            c.change(level, gate);
            if (sync) world().GetSystem<PhysicsWorld>().SyncTransforms();
            for (int i = 0; i < (sync ? 1 : PhysicsWorld::kStepsPerFullCheck); ++i) Step();
            EXPECT_EQ(Count("Gate:enter:Runner/Player"), 1) << name;
        }
    }
}

// Who hears the exit depends on how the overlap ended. Listeners on an inactive object hear
// nothing; disabling only the controller leaves the listeners on both sides active, so both hear
// it; after a destroy neither side is told.
TEST_F(PhysicsWorldTest, OverlapEndsWhenAColliderGoesAway) {
    struct Case {
        std::string name;
        std::function<void(PhysicsWorldTest&, GameObject* gate, CharacterController* runner)> end;
        std::vector<std::string> reports;
        // Undoes `end`; null when it cannot be undone.
        std::function<void(GameObject* gate, CharacterController* runner)> restore;
    };
    const std::vector<std::string> bothEnter = {"Gate:enter:Runner/Player",
                                                "Runner:enter:Gate/Track"};
    const std::vector<Case> cases = {
        {"runner deactivated",
         [](PhysicsWorldTest&, GameObject*, CharacterController* r) {
             r->gameObject()->SetActive(false);
         },
         {"Gate:exit:Runner/Player"},
         [](GameObject*, CharacterController* r) { r->gameObject()->SetActive(true); }},
        {"runner's controller disabled",
         [](PhysicsWorldTest&, GameObject*, CharacterController* r) { r->SetEnabled(false); },
         {"Gate:exit:Runner/Player", "Runner:exit:Gate/Track"},
         [](GameObject*, CharacterController* r) { r->SetEnabled(true); }},
        {"gate deactivated",
         [](PhysicsWorldTest&, GameObject* g, CharacterController*) { g->SetActive(false); },
         {"Runner:exit:Gate/Track"},
         [](GameObject* g, CharacterController*) { g->SetActive(true); }},
        {"runner destroyed",
         [](PhysicsWorldTest& t, GameObject*, CharacterController* r) {
             t.world().Destroy(r->gameObject());
         },
         {},
         nullptr},
        {"gate's collider destroyed",
         [](PhysicsWorldTest& t, GameObject* g, CharacterController*) {
             // Only the box goes; the gate and its TriggerLog stay, and still get no exit.
             t.world().Destroy(g->GetComponent<BoxCollider>());
         },
         {},
         nullptr},
    };
    for (const Case& c : cases) {
        Fresh();
        GameObject* gate = Volume("Gate", {0, 0, 0}, {4, 2, 2});
        CharacterController* runner = Runner("Runner", {0, 0, 0});
        Step();
        ASSERT_EQ(Sorted(), bothEnter) << c.name;
        log.clear();
        c.end(*this, gate, runner);
        for (int i = 0; i < 3; ++i) Step();
        EXPECT_EQ(log, c.reports) << c.name;
        if (!c.restore) continue;
        log.clear();
        // Neither object has moved, yet coming back must count as a new enter for both.
        c.restore(gate, runner);
        for (int i = 0; i < 3; ++i) Step();
        EXPECT_EQ(Sorted(), bothEnter) << c.name << " (restored)";
    }
}

// Volumes A and B lie on top of each other and the runner steps into both at once; the
// first handler of A acts, then the reports still queued go out.
TEST_F(PhysicsWorldTest, HandlersMayDestroyOrDeactivateDuringDispatch) {
    struct Case {
        std::string name;
        std::function<void(OnFirstEnter& self, Collider& other)> action;
        std::vector<std::string> first;  // in the step of the enter
        // Exits appear here only for the deactivated runner: it stops overlapping but still
        // exists, while a destroyed object leaves no exit behind.
        std::vector<std::string> later;  // in the steps after it
    };
    const std::vector<Case> cases = {
        {"destroys the runner",
         [](OnFirstEnter& self, Collider& other) {
             self.gameObject()->world().Destroy(other.gameObject());
         },
         {"A:enter:Runner/Player"},
         {}},
        {"destroys its own object",
         [](OnFirstEnter& self, Collider&) {
             // The log named "A after" goes with its object, and so does the runner's report about
             // A; the pair with B is untouched.
             self.gameObject()->world().Destroy(self.gameObject());
         },
         {"A:enter:Runner/Player", "B:enter:Runner/Player", "Runner:enter:B/Track"},
         {}},
        {"deactivates the runner",
         [](OnFirstEnter&, Collider& other) { other.gameObject()->SetActive(false); },
         {"A:enter:Runner/Player", "A after:enter:Runner/Player", "B:enter:Runner/Player"},
         {"A:exit:Runner/Player", "A after:exit:Runner/Player", "B:exit:Runner/Player"}},
    };
    for (const Case& c : cases) {
        Fresh();
        GameObject* a = Volume("A", {0, 0, 2}, {4, 2, 1});
        // A's components hear a report in the order they were added: the log named "A", then the
        // action, then "A after". The first line is therefore written before the action, and "A
        // after" shows whether the effect reaches later listeners on the same object.
        a->AddComponent<OnFirstEnter>(c.action);
        a->AddComponent<TriggerLog>(&log, "A after");
        Volume("B", {0, 0, 2}, {4, 2, 1});
        // A Ref can be tested after the object is destroyed, as the loop below does; a bare
        // pointer would dangle in the first case.
        Ref<CharacterController> runner = Runner("Runner", {0, 0, 0});
        runner->Move({0, 0, 2});
        Step();
        EXPECT_EQ(log, c.first) << c.name;
        log.clear();
        for (int i = 0; i < 3; ++i) {
            // The moves add up to 0.03, which keeps the runner well inside both volumes, so an
            // exit can only come from the action.
            if (runner) runner->Move({0, 0, 0.01f});
            Step();
        }
        EXPECT_EQ(log, c.later) << c.name;
    }
}

// Exits, then pass-throughs, then enters; inside each group by the order the colliders
// were first registered, lower side first. Two runs, one with the heap laid out
// differently, give the same lines.
TEST_F(PhysicsWorldTest, ReportOrderIsDeterministic) {
    const auto run = [](int padding) {
        World scene;
        std::vector<std::string> lines;
        std::vector<GameObject*> filler;
        // The fillers are created before the rest and destroyed only once it is built, so the real
        // objects are likely to sit at other addresses. An order that leaned on pointers could
        // then differ between the two runs.
        for (int i = 0; i < padding; ++i) filler.push_back(scene.CreateGameObject("filler"));
        const auto volume = [&](const char* name, float nearZ, float depth) {
            GameObject* go = scene.CreateGameObject(name);
            // nearZ is the front face, so B fills z from 3 to 5, A from 0 to 2 and G from 2.5 to
            // 2.6.
            go->transform()->SetPosition({0, 1, nearZ + depth / 2});
            auto* box = go->AddComponent<BoxCollider>();
            box->isTrigger = true;
            box->size = {6, 2, depth};
            go->AddComponent<TriggerLog>(&lines, name);
        };
        const auto runner = [&](const char* name, float x) {
            GameObject* go = scene.CreateGameObject(name);
            go->transform()->SetPosition({x, 0, 1});
            auto* c = go->AddComponent<CharacterController>();
            c->radius = 0.05f;
            c->center = {0, 1, 0};
            go->AddComponent<TriggerLog>(&lines, name);
            return c;
        };
        volume("B", 3, 2);  // registered before A although it lies further on
        volume("A", 0, 2);
        volume("G", 2.5f, 0.1f);
        CharacterController* r1 = runner("R1", 1);
        CharacterController* r2 = runner("R2", -1);
        for (GameObject* f : filler) scene.Destroy(f);
        scene.Frame(0.02f, 0.02f);
        // Drops the enters for A, in which both runners start at z = 1.
        lines.clear();
        // R2 moves first, yet R1 leads in every group of the expected lines because it was
        // registered first. Both end at z = 3.9, inside B.
        r2->Move({0, 0, 2.9f});  // from inside A, through G, into B
        r1->Move({0, 0, 2.9f});
        scene.Frame(0.02f, 0.02f);
        return lines;
    };
    const std::vector<std::string> expected = {
        "A:exit:R1/",  "R1:exit:A/",  "A:exit:R2/",  "R2:exit:A/",   // exits
        "G:enter:R1/", "R1:enter:G/", "G:exit:R1/",  "R1:exit:G/",   // passed through
        "G:enter:R2/", "R2:enter:G/", "G:exit:R2/",  "R2:exit:G/",   //
        "B:enter:R1/", "R1:enter:B/", "B:enter:R2/", "R2:enter:B/",  // enters
    };
    EXPECT_EQ(run(0), expected);
    EXPECT_EQ(run(37), expected);
}

}  // namespace
