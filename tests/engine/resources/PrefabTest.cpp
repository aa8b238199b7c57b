// Prefabs and scenes: what a built copy holds, when its creation steps run, how its
// references resolve, and how a faulty file is reported while the rest still builds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/resources/ResourceTestSupport.h"

using namespace engine;

namespace {

// One list shared by the Recorder instances, in the order their steps run. It outlives a test, so
// the fixture clears it before each one.
std::vector<std::string> calls;

// Logs its creation steps under its label. The label comes from the file through Reflect, so an
// entry such as root.Awake also shows that fields were filled before Awake ran; an Awake that came
// too soon would log unnamed.Awake.
class Recorder : public Component {
  public:
    std::string label = "unnamed";
    void Reflect(FieldVisitor& v) override { v.Field("label", label); }
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
};
ENGINE_REGISTER_COMPONENT_AS(Recorder, "ResTestRecorder");

// Same log and fields as Recorder, but the tests expect its order of -5 to put it ahead of plain
// Recorders, whatever its place in the file.
class Early : public Recorder {
  public:
    int ExecutionOrder() const override { return -5; }
};
ENGINE_REGISTER_COMPONENT_AS(Early, "ResTestEarly");

// Stop and Route place a reference inside a record, inside a list, inside another record, so
// resolving has to descend through all of them to reach it.
struct Stop {
    Ref<GameObject> at;
    void Reflect(FieldVisitor& v) { v.Field("at", at); }
};
struct Route {
    std::vector<Stop> stops;
    void Reflect(FieldVisitor& v) { v.Field("stops", stops); }
};

class Links : public Component {
  public:
    Ref<GameObject> target;
    Ref<Transform> node;
    Ref<Recorder> recorder;
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Recorder>> recorders;
    Route route;
    // Not passed to Reflect, so a file cannot set it. It keeps what Awake saw, because checking
    // target after Instantiate would not tell when it was resolved.
    bool targetSetInAwake = false;

    void Reflect(FieldVisitor& v) override {
        v.Field("target", target);
        v.Field("node", node);
        v.Field("recorder", recorder);
        v.Field("objects", objects);
        v.Field("recorders", recorders);
        v.Field("route", route);
    }
    void Awake() override { targetSetInAwake = target != nullptr; }
};
ENGINE_REGISTER_COMPONENT_AS(Links, "ResTestLinks");

class PrefabTest : public resources_test::ResourceTest {
  protected:
    void SetUp() override {
        // The base sets the fixture root and the log capture that the tests rely on, so it must be
        // called here.
        ResourceTest::SetUp();
        calls.clear();
    }
    // Gives null for a path that finds nothing instead of dereferencing the result; parent itself
    // must not be null.
    GameObject* Child(GameObject* parent, std::string_view path) {
        Transform* found = parent->transform()->Find(path);
        return found ? found->gameObject() : nullptr;
    }
};

// Compares each axis within 1e-4, which leaves room for float rounding where angles or world
// positions are computed.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(PrefabTest, CopyHoldsTheFilesObjectsComponentsAndValues) {
    auto prefab = Resources::Load<Prefab>("prefabs/Runner");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->name(), "Runner");
    GameObject* runner = Instantiate(*prefab);
    ASSERT_NE(runner, nullptr);

    EXPECT_EQ(runner->name(), "Runner");  // no suffix on copies
    EXPECT_EQ(runner->tag(), "Player");
    EXPECT_EQ(runner->transform()->parent(), nullptr);
    ExpectNear(runner->transform()->localPosition(), {1, 0, 2});
    ExpectNear(runner->transform()->localEulerAngles(), {0, 90, 0});
    ExpectNear(runner->transform()->localScale(), {2, 2, 2});
    ASSERT_NE(runner->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(runner->GetComponent<Recorder>()->label, "root");

    GameObject* body = Child(runner, "Body");
    GameObject* head = Child(runner, "Body/Head");
    GameObject* wings = Child(runner, "Wings");
    ASSERT_TRUE(body && head && wings);
    EXPECT_EQ(runner->transform()->GetChild(0), body->transform());  // file order
    EXPECT_EQ(runner->transform()->GetChild(1), wings->transform());
    ExpectNear(body->transform()->localPosition(), {0, 1, 0});
    EXPECT_EQ(head->tag(), "Face");
    EXPECT_FALSE(head->GetComponent<Recorder>()->IsEnabled());
    EXPECT_EQ(head->GetComponent<Early>()->label, "early");
    EXPECT_FALSE(wings->activeSelf());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(PrefabTest, ReferencesPointIntoTheirOwnCopyBeforeAwake) {
    auto prefab = Resources::Load<Prefab>("prefabs/Runner");
    ASSERT_NE(prefab, nullptr);
    // Two copies: each copy's references must find its own objects, not the first copy's.
    for (int copy = 0; copy < 2; ++copy) {
        SCOPED_TRACE(copy);
        GameObject* runner = Instantiate(*prefab);
        GameObject* body = Child(runner, "Body");
        GameObject* head = Child(runner, "Body/Head");
        GameObject* wings = Child(runner, "Wings");
        auto* links = runner->GetComponent<Links>();
        ASSERT_NE(links, nullptr);
        EXPECT_TRUE(links->targetSetInAwake);
        EXPECT_EQ(links->target, head);
        EXPECT_EQ(links->node, body->transform());
        EXPECT_EQ(links->recorder, head->GetComponent<Recorder>());
        ASSERT_EQ(links->objects.size(), 3u);
        EXPECT_EQ(links->objects[0], body);
        // A null entry holds its slot and is no fault: the error list must still be empty at the
        // end.
        EXPECT_EQ(links->objects[1], nullptr);
        EXPECT_EQ(links->objects[2], runner);
        ASSERT_EQ(links->recorders.size(), 2u);
        EXPECT_EQ(links->recorders[0], body->GetComponent<Recorder>());
        EXPECT_EQ(links->recorders[1], wings->GetComponent<Recorder>());
        ASSERT_EQ(links->route.stops.size(), 1u);
        EXPECT_EQ(links->route.stops[0].at, wings);
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(PrefabTest, ReferencesPickAmongNamesakesAsTransformFindDoes) {
    GameObject* root = Instantiate(Resources::Load<Prefab>("prefabs/Namesakes"));
    ASSERT_NE(root, nullptr);
    const auto* links = root->GetComponent<Links>();
    const std::vector<std::string_view> paths = {"A", "A/X", "A/Y", "/B", "B/", ""};
    ASSERT_EQ(links->objects.size(), paths.size());
    // Find is the yardstick here: entry i must be what Find gives for paths[i], null included. The
    // two lists therefore need the same order; the size check above notices only a missing or
    // extra entry.
    for (size_t i = 0; i < paths.size(); ++i) {
        Transform* expected = root->transform()->Find(paths[i]);
        EXPECT_EQ(links->objects[i], expected ? expected->gameObject() : nullptr) << paths[i];
    }
    EXPECT_EQ(links->objects[2], nullptr) << "only the first A is looked in";
    // The report spells the path from the root's name, Root/A/Y, while Find takes A/Y relative to
    // the root.
    EXPECT_EQ(ErrorsWith({"Namesakes.json", "Root/A/Y"}), 1);
}

// Awake and OnEnable are paired per component: early finishes both before root starts, rather than
// every Awake running first.
TEST_F(PrefabTest, CreationStepsRunInsideInstantiateAndInactiveObjectsWaitUntilShown) {
    auto prefab = Resources::Load<Prefab>("prefabs/Runner");
    ASSERT_NE(prefab, nullptr);
    GameObject* runner = Instantiate(*prefab);
    // Execution order first, then file order; a disabled component wakes but is not
    // enabled; the inactive branch does not wake at all.
    EXPECT_EQ(calls, (std::vector<std::string>{"early.Awake", "early.OnEnable", "root.Awake",
                                               "root.OnEnable", "body.Awake", "body.OnEnable",
                                               "head.Awake"}));
    // Drops the steps from Instantiate, so the next list holds just what SetActive triggers. That
    // call runs the steps at once, without a frame in between.
    calls.clear();
    Child(runner, "Wings")->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"wings.Awake", "wings.OnEnable", "feather.Awake",
                                               "feather.OnEnable"}));
}

TEST_F(PrefabTest, CopyUnderAParentKeepsItsLocalValuesAndTheParentsActivity) {
    auto prefab = Resources::Load<Prefab>("prefabs/Runner");
    ASSERT_NE(prefab, nullptr);
    GameObject* anchor = world.CreateGameObject("anchor");
    // The anchor is given no turn or scale, so the world position is a plain sum: 10 + 1 = 11 on
    // x, while the local value from the file stays 1.
    anchor->transform()->SetLocalPosition({10, 0, 0});

    GameObject* runner = Instantiate(prefab, anchor->transform());
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->transform()->parent(), anchor->transform());
    ExpectNear(runner->transform()->localPosition(), {1, 0, 2});
    ExpectNear(runner->transform()->position(), {11, 0, 2});

    GameObject* hidden = world.CreateGameObject("hidden");
    hidden->SetActive(false);
    calls.clear();
    GameObject* waiting = Instantiate(prefab, hidden->transform());
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(waiting->GetComponent<Recorder>()->awoken());
    hidden->SetActive(true);
    EXPECT_TRUE(waiting->GetComponent<Recorder>()->awoken());
}

TEST_F(PrefabTest, TemplatesAreCachedByPathUntilCleared) {
    auto first = Resources::Load<Prefab>("prefabs/Runner");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Resources::Load<Prefab>("prefabs/Runner"), first);
    EXPECT_EQ(first->path(), "prefabs/Runner");
    Resources::ClearCache();
    auto reloaded = Resources::Load<Prefab>("prefabs/Runner");
    ASSERT_NE(reloaded, nullptr);
    // first still owns the old template, so its address cannot be reused and a different pointer
    // proves a fresh load.
    EXPECT_NE(reloaded, first);
}

// Roots come back in file order, but wake order is sorted over the whole scene, which shows that
// the roots are built together: built one at a time, flow would wake before hud.
TEST_F(PrefabTest, SceneBuildsAllRootsInOneBuildWithReferencesAcrossRoots) {
    const std::vector<GameObject*> roots = Resources::LoadScene("scenes/Race");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "Flow");
    EXPECT_EQ(roots[1]->name(), "Hud");
    // The later root's early component wakes before the earlier root's components.
    EXPECT_EQ(calls, (std::vector<std::string>{"hud.Awake", "hud.OnEnable", "flow.Awake",
                                               "flow.OnEnable", "start.Awake", "start.OnEnable"}));
    GameObject* start = world.Find("Hud/StartBtn");
    ASSERT_NE(start, nullptr);
    auto* links = roots[0]->GetComponent<Links>();
    EXPECT_TRUE(links->targetSetInAwake);
    // A reference from the Flow root into the Hud root, which can only work if both roots exist
    // before references are resolved.
    EXPECT_EQ(links->target, start);
    EXPECT_EQ(links->node, roots[1]->transform());

    // The cast gives null if the object was built with a plain Transform instead of a
    // RectTransform, and the assert catches that before either pointer is used.
    auto* hud = dynamic_cast<RectTransform*>(roots[1]->transform());
    auto* button = dynamic_cast<RectTransform*>(start->transform());
    ASSERT_TRUE(hud && button);
    EXPECT_EQ(hud->sizeDelta(), Vector2(1080, 1920));
    EXPECT_EQ(button->anchoredPosition(), Vector2(0, -400));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(PrefabTest, FaultsAreReportedOnceNamingFileAndPlaceAndTheRestStillBuilds) {
    auto prefab = Resources::Load<Prefab>("faults/Faulty");
    ASSERT_NE(prefab, nullptr);
    GameObject* faulty = Instantiate(*prefab);
    ASSERT_NE(faulty, nullptr);

    struct Case {
        std::string_view what;
        std::initializer_list<std::string_view> parts;
    };
    // Each row must match exactly one line, and the total below must equal the row count of 7, so
    // a fault may neither repeat nor cause a follow-up error.
    const Case cases[] = {
        {"unknown object key", {"Faulty.json", "unknown field \"colour\""}},
        {"unknown component type", {"Faulty.json", "unknown component type \"NoSuchComponent\""}},
        {"unknown field", {"Faulty.json", "ResTestRecorder", "unknown field \"lable\""}},
        {"wrong kind of value", {"Faulty.json", "field \"label\" expects a string"}},
        {"dangling ref", {"Faulty.json", "ResTestLinks", "\"target\"", "Faulty/Missing"}},
        {"ref lacking the component", {"Faulty.json", "\"recorder\"", "lacks the component"}},
        {"ref that is not an object", {"Faulty.json", "\"node\" expects {\"ref\""}},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorsWith(c.parts), 1) << c.what;
    EXPECT_EQ(Errors().size(), std::size(cases));

    // Faulty values leave the member's initial value: label stays unnamed and unresolved
    // references stay null, while the components themselves are still added.
    auto* recorder = faulty->GetComponent<Recorder>();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->label, "unnamed");
    auto* links = faulty->GetComponent<Links>();
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(links->target, nullptr);
    EXPECT_EQ(links->recorder, nullptr);
    EXPECT_NE(Child(faulty, "Plain"), nullptr);

    // Starts from an empty log, since the reports of the load and the first copy would otherwise
    // still be counted.
    log_->Clear();
    EXPECT_NE(Instantiate(*prefab), nullptr);
    EXPECT_TRUE(Errors().empty()) << "a second copy repeats the first copy's reports";
}

}  // namespace
