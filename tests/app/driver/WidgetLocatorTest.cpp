/*
 * Checks how a widget name from a script is resolved to an object, either by plain object name or
 * by component type, field and optional index. SetUp builds a canvas where hidden and shown
 * objects share names, and the lookups are told apart by tag. A name that cannot be resolved
 * throws ScriptError, while a match that is merely hidden is returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/driver/ScriptError.h"
#include "app/driver/WidgetLocator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Offers one field of each kind the lookup must tell apart: an object, a list, a transform, an
// unset reference and a plain number.
class LocatorFixturePanel : public Component {
  public:
    Ref<GameObject> startBtn;
    std::vector<Ref<GameObject>> items;
    Ref<Transform> scroll;
    Ref<GameObject> unset;
    int count = 0;
    // The strings given here are the field names a script writes after the dot. `count` is listed
    // so that a field which exists but holds no object gets the same error as a missing one.
    void Reflect(FieldVisitor& v) override {
        v.Field("startBtn", startBtn);
        v.Field("items", items);
        v.Field("scroll", scroll);
        v.Field("unset", unset);
        v.Field("count", count);
    }
};
ENGINE_REGISTER_COMPONENT(LocatorFixturePanel);

// Sits only on the hidden panel, so its type name is known while no shown instance exists.
class LocatorFixtureHiddenOnly : public Component {};
ENGINE_REGISTER_COMPONENT(LocatorFixtureHiddenOnly);

// Every object gets a unique tag, so that same-named objects can be told apart.
class WidgetLocatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Hidden objects are made before their shown namesakes, so a lookup that simply took the
        // first match would return the wrong tag.
        GameObject* canvas = Make("Canvas", nullptr);
        GameObject* hiddenPanel = Make("Panel", canvas, "hidden-panel");
        hiddenPanel->AddComponent<LocatorFixturePanel>()->startBtn =
            Make("StartBtn", hiddenPanel, "hidden-start");
        hiddenPanel->AddComponent<LocatorFixtureHiddenOnly>();
        // This hides the StartBtn below it too, although that object's own active flag is left
        // alone.
        hiddenPanel->SetActive(false);
        Make("Dup", canvas, "dup-hidden")->SetActive(false);
        Make("Dup", canvas, "dup-shown");
        Make("Ghost", canvas)->SetActive(false);
        Make("Some.Name", canvas);

        GameObject* panelObject = Make("Panel", canvas, "shown-panel");
        auto* panel = panelObject->AddComponent<LocatorFixturePanel>();
        panel->startBtn = Make("StartBtn", panelObject, "shown-start");
        // Three entries make `items[2]` the last valid index and `items[3]` the first refused one.
        for (const char* name : {"A", "B", "C"}) panel->items.push_back(Make(name, panelObject));
        GameObject* scroll = Make("Scroll", panelObject);
        // A transform field can be used bare, giving its own object, or with an index, giving a
        // child: `scroll[1]` is `s1`.
        panel->scroll = scroll->transform();
        Make("s0", scroll);
        Make("s1", scroll);
    }

    GameObject* Make(const std::string& name, GameObject* parent, std::string tag = "") {
        GameObject* o = world.CreateGameObject(name, parent ? parent->transform() : nullptr);
        // Without an explicit tag the name serves as the tag, which is enough for objects whose
        // name is unique.
        o->SetTag(tag.empty() ? name : std::move(tag));
        return o;
    }

    World world;
};

TEST_F(WidgetLocatorTest, FindsByNameAndByComponentField) {
    struct Case {
        std::string widget;
        std::string tag;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"Dup", "dup-shown", true},  // the first shown one, not the first one
        {"Ghost", "Ghost", false},   // only a hidden one: returned for the caller to report
        {"Panel", "shown-panel", true},
        {"Some.Name", "Some.Name", true},  // not a component type: a plain name
        {"LocatorFixturePanel.startBtn", "shown-start", true},
        {"LocatorFixturePanel.items[0]", "A", true},
        {"LocatorFixturePanel.items[2]", "C", true},
        {"LocatorFixturePanel.scroll", "Scroll", true},
        {"LocatorFixturePanel.scroll[1]", "s1", true},
    };
    const WidgetLocator locator(world);
    for (const Case& c : cases) {
        GameObject* found = locator.Find(c.widget);
        ASSERT_NE(found, nullptr) << c.widget;
        EXPECT_EQ(found->tag(), c.tag) << c.widget;
        EXPECT_EQ(found->activeInHierarchy(), c.shown) << c.widget;
    }
}

TEST_F(WidgetLocatorTest, ReportsWhatIsWrongWithTheName) {
    struct Case {
        std::string widget;
        std::string message;
    };
    // Each message is a fragment searched for in the full error text. A list needs an index, so
    // bare `items` is refused where bare `scroll` is not.
    const std::vector<Case> cases = {
        {"Nope", "unknown widget Nope"},
        {"LocatorFixturePanel.nothing", "has no object field nothing"},
        {"LocatorFixturePanel.count", "has no object field count"},
        {"LocatorFixturePanel.items", "is a list"},
        {"LocatorFixturePanel.items[3]", "index out of range (size 3)"},
        {"LocatorFixturePanel.scroll[2]", "index out of range (size 2)"},
        {"LocatorFixturePanel.items[x]", "bad index"},
        {"LocatorFixturePanel.items[1", "bad index"},
        {"LocatorFixturePanel.unset", "is not set"},
        {"LocatorFixtureHiddenOnly.x", "no LocatorFixtureHiddenOnly is shown"},
    };
    const WidgetLocator locator(world);
    for (const Case& c : cases) {
        try {
            locator.Find(c.widget);
            // ADD_FAILURE records the miss and lets the remaining rows run, whereas FAIL would
            // leave the test.
            ADD_FAILURE() << "found " << c.widget;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(WidgetLocatorTest, DestroyedObjectsAreNotFound) {
    GameObject* dup = WidgetLocator(world).Find("Dup");
    world.Destroy(dup);
    // No frame runs between the destroy and this lookup, so the destroyed object must be skipped
    // at once. The hidden namesake is then the only match left.
    EXPECT_EQ(WidgetLocator(world).Find("Dup")->tag(), "dup-hidden");
}

}  // namespace
