/*
 * Drives pointer and key input through small UI scenes and checks which widget receives it.
 * HitScene lays overlapping widgets over several canvases to test raycasts and centre hits;
 * ButtonScene puts two recording buttons side by side for press, release and click; KeyScene adds
 * key bindings to those buttons. A test builds its scene, changes it or queues input, then
 * compares the widget hit or two lists: the pointer hooks that ran and the buttons whose onClick
 * fired. The parameterized suites keep each situation as a named case, so a new one is usually a
 * new table entry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/KeyShortcut.h"
#include "tests/engine/ui/UiScene.h"

using namespace engine;
using ui_test::UiScene;

namespace {

// Draw order beats hierarchy: "Overlay" (order 5) is created before "Main" (order 0)
// so that hierarchy order alone would put Main's widgets on top.
//
//   Overlay(5): overlay   (x 300..500)
//   Main(0):    back      (x 0..400)
//               front     (x 200..400)  with frontChild (x 200..250)
//               Popup(10): popup  (x 450..550)
// All are 100 high around canvas y 0 (screen y 960).
class HitScene : public UiScene {
  public:
    // The canvas that UiScene brings is destroyed first, so the ones made here are the whole
    // picture. Positions are centres relative to the parent, with canvas x 0 at screen x 540:
    // overlay at -140 has its centre at 400 and, being 200 wide, spans 300 to 500. frontChild
    // counts from front's centre at 300, so -75 puts it at 225.
    HitScene() {
        world.Destroy(canvas);
        GameObject* overlayCanvas = Canvas("Overlay", 5);
        GameObject* main = Canvas("Main", 0);
        Widget("overlay", overlayCanvas->transform(), {-140, 0}, {200, 100});
        Widget("back", main->transform(), {-340, 0}, {400, 100});
        GameObject* front = Widget("front", main->transform(), {-240, 0}, {200, 100});
        Widget("frontChild", front->transform(), {-75, 0}, {50, 100});
        GameObject* popupCanvas = Canvas("Popup", 10, main->transform());
        Widget("popup", popupCanvas->transform(), {-40, 0}, {100, 100});
        Frame();
    }
    // Screen y 960 runs through the middle of every widget of the scene, so x alone picks the
    // case. No hit is turned into an empty name, which the tables use for it.
    std::string HitAt(float screenX) {
        GameObject* hit = world.GetSystem<EventSystem>().Raycast({screenX, 960});
        return hit ? hit->name() : "";
    }
    // Finds inactive objects too: some cases look a widget up again right after SetActive(false)
    // and use the result.
    GameObject* Named(const std::string& path) { return world.Find(path); }
};

struct HitCase {
    const char* name;
    float screenX;
    const char* expected;
    // Lets gtest print the case's name where it would otherwise dump the bytes of the struct.
    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
};

class RaycastOrderTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(RaycastOrderTest, TopmostByCanvasOrderThenHierarchy) {
    HitScene scene;
    EXPECT_EQ(scene.HitAt(GetParam().screenX), GetParam().expected);
}

// At 225 back, front and frontChild overlap and the child wins over its parent. At 350 front and
// back lie under overlay, whose order 5 beats Main's 0 although Overlay was created earlier. At
// 475 overlay (300 to 500) meets popup (450 to 550): popup's canvas is nested in Main but counts
// with its own order 10, above 5.
INSTANTIATE_TEST_SUITE_P(
    Points, RaycastOrderTest,
    ::testing::Values(HitCase{"OnlyBack", 100, "back"}, HitCase{"LaterSiblingOnTop", 275, "front"},
                      HitCase{"ChildOverParent", 225, "frontChild"},
                      HitCase{"HigherCanvasOverLaterHierarchy", 350, "overlay"},
                      HitCase{"NestedCanvasUsesItsOwnOrder", 475, "popup"},
                      HitCase{"Nothing", 700, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct HideCase {
    const char* name;
    // Runs on a finished scene, and no frame follows before the raycast, so a change has to take
    // effect at once.
    std::function<void(HitScene&)> change;
    const char* expected;  // at x 275, where front lies over back
    friend void PrintTo(const HideCase& c, std::ostream* os) { *os << c.name; }
};

class RaycastFilterTest : public ::testing::TestWithParam<HideCase> {};

TEST_P(RaycastFilterTest, HiddenOrIgnoredWidgetsLetThePointerThrough) {
    HitScene scene;
    GetParam().change(scene);
    EXPECT_EQ(scene.HitAt(275), GetParam().expected);
}

// With front out of the way the pointer meets back, which spans 0 to 400. Switching off Main or
// its canvas takes back away as well, and overlay begins at 300, so nothing is left at 275. The
// last case makes sure that a widget hidden and shown again within the same frame can be hit
// again.
INSTANTIATE_TEST_SUITE_P(
    Changes, RaycastFilterTest,
    ::testing::Values(
        HideCase{"Inactive", [](HitScene& s) { s.Named("Main/front")->SetActive(false); }, "back"},
        HideCase{"NotARaycastTarget",
                 [](HitScene& s) {
                     s.Named("Main/front")->GetComponent<Image>()->raycastTarget = false;
                 },
                 "back"},
        HideCase{
            "GraphicDisabled",
            [](HitScene& s) { s.Named("Main/front")->GetComponent<Image>()->SetEnabled(false); },
            "back"},
        HideCase{"DestroyedThisFrame", [](HitScene& s) { s.world.Destroy(s.Named("Main/front")); },
                 "back"},
        HideCase{"CanvasDisabled",
                 [](HitScene& s) { s.Named("Main")->GetComponent<Canvas>()->SetEnabled(false); },
                 ""},
        HideCase{"ParentInactive", [](HitScene& s) { s.Named("Main")->SetActive(false); }, ""},
        HideCase{"ReactivatedAgain",
                 [](HitScene& s) {
                     s.Named("Main/front")->SetActive(false);
                     s.Named("Main/front")->SetActive(true);
                 },
                 "front"}),
    [](const auto& info) { return std::string(info.param.name); });

// Being shown and being hittable are separate answers: front is active on an enabled canvas, yet a
// pointer at its centre meets overlay. That centre, x 300, is exactly overlay's left edge, so a
// point on the left edge counts as inside.
TEST(EventSystemTest, ShownAndHittableHelpers) {
    HitScene scene;
    EventSystem& events = scene.world.GetSystem<EventSystem>();
    GameObject* back = scene.Named("Main/back");
    GameObject* front = scene.Named("Main/front");
    // front's centre (x 300) lies under overlay; back's centre (x 200) under front.
    EXPECT_TRUE(EventSystem::IsShown(*front));
    EXPECT_FALSE(events.IsHittable(*front));
    EXPECT_FALSE(events.IsHittable(*back));
    EXPECT_TRUE(events.IsHittable(*scene.Named("Overlay/overlay")));
    // A hit on a child counts as a hit on the widget.
    scene.Named("Overlay")->SetActive(false);
    // front itself no longer takes the ray. The label covers the same 200 to 400 and is its child,
    // so the hit still counts for front; without the label the ray would go on to back.
    front->GetComponent<Image>()->raycastTarget = false;
    scene.Widget("label", front->transform(), {0, 0}, {200, 100});
    EXPECT_TRUE(events.IsHittable(*front));
    // Takes the label with it, as a child of an inactive object is not hit either.
    front->SetActive(false);
    EXPECT_FALSE(EventSystem::IsShown(*front));
    EXPECT_FALSE(events.IsHittable(*front));
}

// What a pointer at a widget's centre meets, as the driver, the bot and the web probe
// aim: each case names the widget after changing the scene.
struct CentreCase {
    const char* name;
    // Changes the scene first, then returns the widget to aim at, so one function holds the whole
    // setup of a case.
    std::function<GameObject*(HitScene&)> widget;
    EventSystem::Miss miss;
    // Name of the widget that was met instead, or empty when the miss has another cause.
    const char* cover;
    friend void PrintTo(const CentreCase& c, std::ostream* os) { *os << c.name; }
};

class HitCentreTest : public ::testing::TestWithParam<CentreCase> {};

TEST_P(HitCentreTest, ReachesOnlyWidgetsNothingCovers) {
    const CentreCase& c = GetParam();
    HitScene scene;
    GameObject* widget = c.widget(scene);
    // HitCentre is static and finds its way from the widget alone. Its result must agree with
    // itself, as hits() is true just for Miss::None, and with IsHittable, which is asked the same
    // question at the end.
    const EventSystem::CentreHit aim = EventSystem::HitCentre(*widget);
    EXPECT_EQ(aim.miss, c.miss);
    EXPECT_EQ(aim.hits(), c.miss == EventSystem::Miss::None);
    EXPECT_EQ(aim.cover ? aim.cover->name() : "", c.cover);
    // An inactive widget or one that is not UI is given no centre to compare. For the other
    // outcomes, misses included, the centre must be filled in, so that a caller can tell where it
    // aimed.
    if (c.miss != EventSystem::Miss::Inactive && c.miss != EventSystem::Miss::NotUi) {
        EXPECT_EQ(aim.centre.x, UiScene::Centre(*widget).x);
        EXPECT_EQ(aim.centre.y, UiScene::Centre(*widget).y);
    }
    EXPECT_EQ(scene.world.GetSystem<EventSystem>().IsHittable(*widget), aim.hits());
}

// Order of the reasons matters: front's centre also lies under overlay, yet once inactive it must
// report Inactive and name no cover. The sibling case names frontChild, not front, because back's
// centre at x 200 is on the left edge of both and the child is on top. The empty node has its
// centre at 840, far right of popup's end at 550, so nothing is there to meet.
INSTANTIATE_TEST_SUITE_P(
    EventSystemTest, HitCentreTest,
    ::testing::Values(
        CentreCase{"OnTop", [](HitScene& s) { return s.Named("Overlay/overlay"); },
                   EventSystem::Miss::None, ""},
        CentreCase{"HitOnAChild",
                   [](HitScene& s) {
                       s.Named("Overlay")->SetActive(false);
                       GameObject* front = s.Named("Main/front");
                       front->GetComponent<Image>()->raycastTarget = false;
                       s.Widget("label", front->transform(), {0, 0}, {200, 100});
                       return front;
                   },
                   EventSystem::Miss::None, ""},
        CentreCase{"CoveredByAnotherCanvas", [](HitScene& s) { return s.Named("Main/front"); },
                   EventSystem::Miss::Covered, "overlay"},
        CentreCase{"CoveredByALaterSibling", [](HitScene& s) { return s.Named("Main/back"); },
                   EventSystem::Miss::Covered, "frontChild"},
        CentreCase{"Inactive",
                   [](HitScene& s) {
                       s.Named("Main/front")->SetActive(false);
                       return s.Named("Main/front");
                   },
                   EventSystem::Miss::Inactive, ""},
        CentreCase{"CanvasDisabled",
                   [](HitScene& s) {
                       s.Named("Main")->GetComponent<Canvas>()->SetEnabled(false);
                       return s.Named("Main/back");
                   },
                   EventSystem::Miss::NoCanvas, ""},
        CentreCase{"NotAUiWidget",
                   [](HitScene& s) {
                       return s.world.CreateGameObject("plain", s.Named("Main")->transform());
                   },
                   EventSystem::Miss::NotUi, ""},
        CentreCase{"NothingToHitThere",
                   [](HitScene& s) {
                       return s.Node("empty", s.Named("Main")->transform(), {300, 0}, {100, 100});
                   },
                   EventSystem::Miss::Nothing, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The world has no EventSystem at all here, which the ASSERT makes sure of. HitCentre must cope
// with that: it reports Nothing and still works out the centre.
TEST(EventSystemTest, WithoutAnyGraphicNothingIsHit) {
    UiScene scene;
    GameObject* node = scene.Node("node", scene.canvas->transform(), {0, 0}, {100, 100});
    ASSERT_EQ(scene.world.FindSystem<EventSystem>(), nullptr);
    const EventSystem::CentreHit aim = EventSystem::HitCentre(*node);
    EXPECT_EQ(aim.miss, EventSystem::Miss::Nothing);
    EXPECT_EQ(aim.centre.x, UiScene::Centre(*node).x);
}

// Two buttons side by side, each recording its pointer hooks.
class ButtonScene : public UiScene {
  public:
    // a is centred at screen x 340 and b at 740, each 200 wide, so they span 240 to 440 and 640 to
    // 840 with a gap between them.
    ButtonScene() {
        a = AddButton("a", {-200, 0});
        b = AddButton("b", {200, 0});
        Frame();
    }
    // Two records are kept apart: the recorder notes the pointer hooks that reach the object in
    // log, and clicks gets a name when the button's onClick fires. The listener holds this scene's
    // address, so a scene must stay where it was built.
    Button* AddButton(const std::string& name, Vector2 position) {
        GameObject* object = Widget(name, position, {200, 100});
        object->AddComponent<ui_test::PointerRecorder>(log);
        auto* button = object->AddComponent<Button>();
        button->onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    // Any name other than "a" or "b" gives the empty spot, 840 below or above the buttons' line at
    // y 960. The comparison goes through std::string because two char pointers would be compared
    // by address.
    Vector2 At(const char* where) {
        if (where == std::string("a")) return Centre(*a->gameObject());
        if (where == std::string("b")) return Centre(*b->gameObject());
        return {540, 1800};  // empty canvas
    }
    Button* a;
    Button* b;
    std::vector<std::string> log;
    std::vector<std::string> clicks;
};

struct ClickCase {
    const char* name;
    const char* press;
    const char* release;
    std::vector<std::string> log;
    std::vector<std::string> clicks;
    friend void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }
};

class ClickTest : public ::testing::TestWithParam<ClickCase> {};

// The pointer visits an empty spot between press and release, so the pressed widget has to be
// remembered while the pointer is elsewhere.
TEST_P(ClickTest, ClickNeedsPressAndReleaseOnTheSameWidget) {
    const ClickCase& c = GetParam();
    ButtonScene scene;
    scene.Press(scene.At(c.press));
    scene.MoveTo(scene.At("none"));
    scene.MoveTo(scene.At(c.release));
    scene.Release(scene.At(c.release));
    EXPECT_EQ(scene.log, c.log);
    EXPECT_EQ(scene.clicks, c.clicks);
}

// The release goes to the widget that was pressed, wherever the pointer is by then: pressing a and
// letting go over b logs a.up and nothing for b. A click follows, after the up, when both ends are
// on the same widget. A press on nothing leaves the later release without a receiver, even over a.
INSTANTIATE_TEST_SUITE_P(
    Gestures, ClickTest,
    ::testing::Values(
        ClickCase{"SameWidgetAfterWandering", "a", "a", {"a.down", "a.up", "a.click"}, {"a"}},
        ClickCase{"ReleasedOnAnother", "a", "b", {"a.down", "a.up"}, {}},
        ClickCase{"ReleasedOnNothing", "b", "none", {"b.down", "b.up"}, {}},
        ClickCase{"PressedOnNothing", "none", "a", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both events are queued before one Frame, so they have to be handled one after the other.
// Comparing just the button state at the ends of the frame would miss the click.
TEST(EventSystemTest, PressAndReleaseInOneFrameStillClick) {
    ButtonScene scene;
    Input::QueuePress(scene.At("a"));
    Input::QueueRelease(scene.At("a"));
    scene.Frame();
    EXPECT_EQ(scene.clicks, std::vector<std::string>{"a"});
}

// interactable holds back onClick alone. The covering object still gets its down, up and click
// hooks, and the click does not fall through to a beneath it. Once the flag is set, the same click
// fires cover and again not a.
TEST(EventSystemTest, NonInteractableButtonBlocksButDoesNotFire) {
    ButtonScene scene;
    Button* cover = scene.AddButton("cover", {-200, 0});
    cover->interactable = false;
    scene.Click(scene.At("a"));
    EXPECT_TRUE(scene.clicks.empty());
    EXPECT_EQ(scene.log, (std::vector<std::string>{"cover.down", "cover.up", "cover.click"}));

    cover->interactable = true;
    scene.Click(scene.At("a"));
    EXPECT_EQ(scene.clicks, std::vector<std::string>{"cover"});
}

TEST(EventSystemTest, EventsBubbleToTheNearestReceiver) {
    ButtonScene scene;
    // A label over button a, and an icon inside the label: neither handles anything.
    GameObject* label = scene.Widget("label", scene.a->transform(), {0, 0}, {100, 50});
    // The ray meets the icon, the topmost widget at a's centre. With no handler on the icon or the
    // label, the event climbs to a, which logs one full gesture as if it had been hit itself.
    scene.Widget("icon", label->transform(), {0, 0}, {20, 20});
    scene.Click(scene.At("a"));
    EXPECT_EQ(scene.clicks, std::vector<std::string>{"a"});
    EXPECT_EQ(scene.log, (std::vector<std::string>{"a.down", "a.up", "a.click"}));
}

TEST(EventSystemTest, PointerDownEntriesFireOnPressWithThePointer) {
    ButtonScene scene;
    // Shows that the trigger's entries do not depend on the button on the same object: the press
    // arrives while onClick stays silent.
    scene.a->interactable = false;
    auto* trigger = scene.a->gameObject()->AddComponent<EventTrigger>();
    std::vector<Vector2> presses;
    trigger->AddPointerDown([&](PointerEventData& data) { presses.push_back(data.position); });
    // Off the centre but still inside the 200 by 100 button, so the entry must carry the pointer's
    // own position, not the widget's centre.
    const Vector2 at = scene.At("a") + Vector2(30, 10);
    scene.Press(at);
    EXPECT_EQ(presses, std::vector<Vector2>{at});
    scene.Release(at);
    EXPECT_EQ(presses.size(), 1u);
    EXPECT_TRUE(scene.clicks.empty());
}

// Covers both ways to vanish while pressed: a is deactivated and b destroyed. Neither gets an up
// or a click, and the gesture lost on a must not disturb the next press on b.
TEST(EventSystemTest, ReceiverGoneBeforeReleaseGetsNothing) {
    ButtonScene scene;
    scene.Press(scene.At("a"));
    scene.a->gameObject()->SetActive(false);
    scene.Release(scene.At("a"));
    scene.Press(scene.At("b"));
    scene.world.Destroy(scene.b->gameObject());
    scene.Release(scene.At("b"));
    EXPECT_EQ(scene.log, (std::vector<std::string>{"a.down", "b.down"}));
    EXPECT_TRUE(scene.clicks.empty());
}

TEST(EventSystemTest, ListenerMayDestroyItsOwnButton) {
    ButtonScene scene;
    // Taken beforehand, because after the click there is no button left to ask for its centre.
    const Vector2 at = scene.At("a");
    // Destroys the object while its own onClick is still running, so the event and the dispatch
    // around it have to survive that. The listener added by AddButton comes first and has recorded
    // the click.
    scene.a->onClick.AddListener([&] { scene.world.Destroy(scene.a->gameObject()); });
    scene.Click(at);
    scene.Frame();
    EXPECT_EQ(scene.clicks, std::vector<std::string>{"a"});
    EXPECT_EQ(scene.world.Find("Canvas/a"), nullptr);
    EXPECT_EQ(scene.world.GetSystem<EventSystem>().Raycast(at), nullptr);
}

}  // namespace

namespace {

// Keys press widgets through KeyShortcut: "a" and "b" bound to Space, "b" also to
// Escape; a cover can be put over "b".
class KeyScene : public ButtonScene {
  public:
    // Space is bound to both buttons so that the cases can tell which one is chosen; Escape
    // belongs to b alone.
    KeyScene() {
        KeyShortcut::Bind(*a->gameObject(), KeyCode::Space);
        KeyShortcut::Bind(*b->gameObject(), KeyCode::Space);
        KeyShortcut::Bind(*b->gameObject(), KeyCode::Escape);
        Frame();
    }
    // One event and one frame per call, so a Tap has its press and its release in separate frames,
    // unlike a key that goes down and up within one.
    void Key(KeyCode key, bool down) {
        Input::QueueKey(key, down);
        Frame();
    }
    void Tap(KeyCode key) {
        Key(key, true);
        Key(key, false);
    }
};

struct KeyCase {
    const char* name;
    std::function<void(KeyScene&)> act;
    std::vector<std::string> log;
    std::vector<std::string> clicks;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class KeyShortcutTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyShortcutTest, KeyPressesTheTopmostHittableBoundWidget) {
    KeyScene scene;
    GetParam().act(scene);
    EXPECT_EQ(scene.log, GetParam().log);
    EXPECT_EQ(scene.clicks, GetParam().clicks);
}

// A covered or hidden b passes Space on to a. The cover, 300 wide at x 740, spans 590 to 890 and
// so hides all of b but not a; it has no recorder and leaves no trace in the log. A held key sends
// one down over several frames. If b gets covered while the key is down it still receives the up,
// but no click. A key tap during a pointer press on a runs its own gesture on b and leaves the
// pointer's to finish.
INSTANTIATE_TEST_SUITE_P(Keys, KeyShortcutTest,
                         ::testing::Values(
                             // b comes later in hierarchy order, so it is drawn over a.
                             KeyCase{"LaterWidgetWins",
                                     [](KeyScene& s) { s.Tap(KeyCode::Space); },
                                     {"b.down", "b.up", "b.click"},
                                     {"b"}},
                             KeyCase{"CoveredWidgetIsSkipped",
                                     [](KeyScene& s) {
                                         s.Widget("cover", {200, 0}, {300, 200});
                                         s.Tap(KeyCode::Space);
                                     },
                                     {"a.down", "a.up", "a.click"},
                                     {"a"}},
                             KeyCase{"HiddenWidgetIsSkipped",
                                     [](KeyScene& s) {
                                         s.b->gameObject()->SetActive(false);
                                         s.Tap(KeyCode::Space);
                                     },
                                     {"a.down", "a.up", "a.click"},
                                     {"a"}},
                             KeyCase{"NothingBoundDoesNothing",
                                     [](KeyScene& s) {
                                         s.b->gameObject()->SetActive(false);
                                         s.Tap(KeyCode::Escape);
                                         s.Tap(KeyCode::UpArrow);
                                     },
                                     {},
                                     {}},
                             KeyCase{"HeldKeyPressesUntilReleased",
                                     [](KeyScene& s) {
                                         s.Key(KeyCode::Escape, true);
                                         s.Frame();
                                         s.Frame();
                                     },
                                     {"b.down"},
                                     {}},
                             KeyCase{"CoveredBeforeReleaseGetsNoClick",
                                     [](KeyScene& s) {
                                         s.Key(KeyCode::Space, true);
                                         s.Widget("cover", {200, 0}, {300, 200});
                                         s.Key(KeyCode::Space, false);
                                     },
                                     {"b.down", "b.up"},
                                     {}},
                             KeyCase{"KeyBesideAPointerGesture",
                                     [](KeyScene& s) {
                                         s.Press(s.At("a"));
                                         s.Tap(KeyCode::Escape);
                                         s.Release(s.At("a"));
                                     },
                                     {"a.down", "b.down", "b.up", "b.click", "a.up", "a.click"},
                                     {"b", "a"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
