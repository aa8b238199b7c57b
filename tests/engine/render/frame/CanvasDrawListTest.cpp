// The tint each widget is drawn with: faded by the groups above it, dimmed under a
// control that cannot be used.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/frame/CanvasDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiScene.h"

using namespace engine;
using ui_test::UiScene;

namespace {

// Collects the list anew on every call, so it sees changes made to the groups and controls since
// the last one. A widget that is not in the list must be reported as a failure here, because the
// default colour returned for it could otherwise pass as an untinted widget.
Color TintOf(const World& world, const GameObject& widget) {
    for (const CanvasDrawList::Item& item : CanvasDrawList::Collect(world))
        if (item.widget->gameObject() == &widget) return item.tint;
    ADD_FAILURE() << widget.name() << " is not drawn";
    return {};
}

TEST(CanvasDrawListTest, GroupsFadeAndUnusableControlsDimEverythingBelowThem) {
    // The widgets nest as panel, button, label, inner, with beside outside the panel, so each
    // factor can be seen to start at its own level and reach everything below it.
    UiScene s;
    GameObject* panel = s.Widget("panel", {0, 0}, {600, 600});
    auto* fade = panel->AddComponent<CanvasGroup>();
    GameObject* button = s.Widget("button", panel->transform(), {0, 0}, {200, 100});
    auto* control = button->AddComponent<Button>();
    GameObject* label = s.Widget("label", button->transform(), {0, 0}, {100, 50});
    GameObject* inner = s.Widget("inner", label->transform(), {0, 0}, {50, 20});
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    const Color kHalf{1, 1, 1, 0.5f};
    GameObject* beside = s.Widget("beside", {400, 0}, {100, 100});

    struct Case {
        const char* what;
        float panelAlpha;
        bool usable;
    };
    for (const Case& c : {Case{"plain", 1, true}, Case{"faded", 0.4f, true},
                          Case{"dimmed", 1, false}, Case{"faded and dimmed", 0.4f, false}}) {
        SCOPED_TRACE(c.what);
        fade->alpha = c.panelAlpha;
        control->interactable = c.usable;
        // Color{} is the tint of an untouched widget, so as a factor it changes nothing. Factors
        // multiply down the tree: in the faded case, inner ends with alpha 0.4 * 0.5 = 0.2.
        const Color dim = c.usable ? Color{} : Selectable::kDisabledTint;
        const Color faded{1, 1, 1, c.panelAlpha};
        // The panel lies above the button, so it fades with its own group but is never dimmed by
        // the control.
        EXPECT_EQ(TintOf(s.world, *panel), faded);
        EXPECT_EQ(TintOf(s.world, *button), faded * dim);
        EXPECT_EQ(TintOf(s.world, *label), faded * dim);
        EXPECT_EQ(TintOf(s.world, *inner), faded * dim * kHalf);
        EXPECT_EQ(TintOf(s.world, *beside), Color{});
    }
}

}  // namespace
