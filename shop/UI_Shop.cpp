/*
 * Switches the shop between its tabs and applies the chosen look on closing. A tab click redraws
 * the tabs, shows or hides the panels and then has the visible carousel centre its current tile
 * again. That centring writes the previews and indices held here, and CloseBtnClick reads the
 * indices to reload the runner. Panels, buttons and carousels may be absent; each is checked
 * before use.
 */
#include "shop/UI_Shop.h"

#include <array>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "flow/RunnerLoadController.h"
#include "progress/GameData.h"
#include "progress/ItemInfo.h"
#include "progress/SkinWingCatalogue.h"
#include "shop/UI_ScrollSkin.h"
#include "shop/UI_ScrollWing.h"
#include "ui/RunnerUIController.h"

ENGINE_REGISTER_COMPONENT(UI_Shop);

namespace {

constexpr size_t kUnselectedSprite = 0;
constexpr size_t kSelectedSprite = 1;

void Show(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

}  // namespace

UI_Shop::~UI_Shop() {
    ShopInstance.Unpublish(this);
}

// The three canvases are not loaded here, because Start finds them on the tab buttons.
void UI_Shop::Reflect(engine::FieldVisitor& v) {
    v.Field("skinPrefab", skinPrefab);
    v.Field("skinIndex", skinIndex);
    v.Field("wingPrefab", wingPrefab);
    v.Field("wingIndex", wingIndex);
    v.Field("sprites", sprites);
    v.Field("closeBtn", closeBtn);
    v.Field("label1", label1);
    v.Field("label2", label2);
    v.Field("label3", label3);
    v.Field("skin", skin);
    v.Field("wing", wing);
}

void UI_Shop::Awake() {
    ShopInstance.Publish(this);
}

// Escape is bound to the close button's own object. Canvases are looked up once and kept for
// SelectTab; a missing tab, or one without a canvas, gives null, which SelectTab skips.
void UI_Shop::Start() {
    if (closeBtn) {
        closeBtn->onClick.AddListener([this] { CloseBtnClick(); });
        engine::KeyShortcut::Bind(*closeBtn->gameObject(), engine::KeyCode::Escape);
    }
    if (label1) label1->onClick.AddListener([this] { LabelOneBtnClick(); });
    if (label2) label2->onClick.AddListener([this] { LabelTwoBtnClick(); });
    if (label3) label3->onClick.AddListener([this] { LabelThreeBtnClick(); });
    const auto canvasOf = [](const engine::Ref<engine::Button>& tab) -> engine::Canvas* {
        return tab ? tab->gameObject()->GetComponent<engine::Canvas>() : nullptr;
    };
    canvas1 = canvasOf(label1);
    canvas2 = canvasOf(label2);
    canvas3 = canvasOf(label3);
}

// The panel is shown before SkinInstance is read, because a carousel publishes itself only once it
// has been created.
void UI_Shop::LabelOneBtnClick() {
    SelectTab(1);
    Show(skin, true);
    Show(wing, false);
    if (UI_ScrollSkin* skins = UI_ScrollSkin::SkinInstance) skins->Init();
}

void UI_Shop::LabelTwoBtnClick() {
    SelectTab(2);
    Show(skin, false);
    Show(wing, true);  // the first showing creates the wing carousel, which publishes itself
    if (UI_ScrollWing* wings = UI_ScrollWing::WingInstance) wings->Init();
}

// Leaves both panels as they were, so the carousel of the previous tab stays on show.
void UI_Shop::LabelThreeBtnClick() {
    SelectTab(3);
}

// The centred skin decides whether anything is reloaded: if it is not owned, the runner stays as
// it is, even when the centred wing is owned.
void UI_Shop::CloseBtnClick() {
    const bool skinOwned = SkinWingCatalogue::IsOwned(ItemInfo::kSkin, skinIndex);
    if (RunnerLoadController* loader = RunnerLoadController::Instance; loader && skinOwned) {
        // Strip index to catalogue index: 4 becomes wing 5. If wing 5 is not owned, the runner
        // gets the saved wing instead.
        const int centredWing = wingIndex + 1;
        loader->LoadPlayerForScene(skinIndex,
                                   SkinWingCatalogue::IsOwned(ItemInfo::kWing, centredWing)
                                       ? centredWing
                                       : GameData::WingIndex());
        // The new runner missed the reset that binds the name labels.
        if (RunnerUIController::Instance) RunnerUIController::Instance->ShowPlayNameLabel();
    }
    // Hidden, not destroyed, so the indices and the published instance last until the next
    // opening.
    gameObject()->SetActive(false);
}

// Tabs count from 1 and the array from 0. SelectTab(2) gives entry 1 the picture sprites[1] and
// draw order 3, and the other two sprites[0] and order 1.
void UI_Shop::SelectTab(int tab) {
    const std::array<std::pair<engine::Button*, engine::Canvas*>, 3> tabs = {
        {{label1.get(), canvas1.get()},
         {label2.get(), canvas2.get()},
         {label3.get(), canvas3.get()}}};
    for (size_t i = 0; i < tabs.size(); ++i) {
        const bool selected = static_cast<int>(i) + 1 == tab;
        const size_t picture = selected ? kSelectedSprite : kUnselectedSprite;
        // The picture and the draw order are set independently: with too few sprites a tab keeps
        // its picture but still changes its order.
        if (engine::Button* button = tabs[i].first; button && picture < sprites.size())
            if (auto* image = button->gameObject()->GetComponent<engine::Image>())
                image->sprite = sprites[picture];
        if (engine::Canvas* canvas = tabs[i].second)
            canvas->sortingOrder = selected ? kSelectedOrder : kOtherOrder;
    }
}
