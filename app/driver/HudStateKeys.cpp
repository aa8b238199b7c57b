// State keys and driver conditions of the race interface: which panels and buttons are
// on screen, the counter, race-time, tip and rank pictures, and the ranking table as
// shown. Panels are named after UI_Rank's fields (the scene names each object after
// its field); buttons by their scene object's name, in hierarchy order.
#include <algorithm>
#include <charconv>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/driver/DriverConditions.h"
#include "app/driver/StateReport.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/RunnerUIController.h"
#include "ui/UI_Coin.h"
#include "ui/UI_Rank.h"

namespace {

using Json = std::optional<nlohmann::json>;

// A null object counts as not shown, so callers may pass an optional panel or widget without
// testing it first.
bool Shown(const engine::GameObject* object) {
    return object && engine::EventSystem::IsShown(*object);
}

template <class T>
bool Shown(const engine::Ref<T>& widget) {
    // The reference is tested before gameObject() is called on it, so an unset widget reads as not
    // shown.
    return widget && Shown(widget->gameObject());
}

// For a reference to a game object this overload wins over the template, so the object itself is
// tested.
bool Shown(const engine::Ref<engine::GameObject>& object) {
    return Shown(object.get());
}

// Null while there is no HUD or its UI_Rank is unset. The keys and conditions below must test for
// that before touching a field.
const UI_Rank* Panels() {
    const RunnerUIController* hud = RunnerUIController::Instance;
    return hud ? hud->UI_Rank.get() : nullptr;
}

// No UI_Rank leaves the key without a value, while a UI_Rank with no panel on screen gives an
// empty array.
Json PanelsKey() {
    const UI_Rank* rank = Panels();
    if (!rank) return std::nullopt;
    // Pointers to the fields avoid copying the references. The order of this table is the order of
    // the names in the report, not that of the scene.
    const std::pair<const char*, const engine::Ref<engine::GameObject>*> panels[] = {
        {"InGame", &rank->InGame},           {"OutGame", &rank->OutGame},
        {"MessageInfo", &rank->MessageInfo}, {"RankList", &rank->RankList},
        {"ReadyGame", &rank->ReadyGame},     {"NormalJiesuan", &rank->NormalJiesuan},
        {"GoldJiesuan", &rank->GoldJiesuan}, {"BoxGO", &rank->BoxGO},
        {"WinButton", &rank->WinButton},     {"ReplayButton", &rank->ReplayButton}};
    nlohmann::json shown = nlohmann::json::array();
    for (const auto& [name, panel] : panels)
        if (Shown(*panel)) shown.push_back(name);
    return shown;
}

void CollectButtons(const engine::GameObject& object, nlohmann::json& out) {
    // Nothing below an inactive object can be active in the hierarchy, so the whole subtree is
    // left out.
    if (!object.activeInHierarchy()) return;
    // One entry per Button component: an object with two of them appears twice under the same
    // name. An object that is active but not shown adds no entry, yet its children are still
    // visited.
    for (const engine::Button* button : object.GetComponents<engine::Button>())
        if (Shown(&object))
            out.push_back({{"name", object.name()}, {"interactable", button->IsInteractable()}});
    for (const engine::Transform* child : object.transform()->children())
        CollectButtons(*child->gameObject(), out);
}

// Needs the HUD as well as a world, so a scene without the race interface reports no buttons key
// rather than an empty list.
Json ButtonsKey() {
    const engine::World* world = engine::World::Current();
    if (!world || !RunnerUIController::Instance) return std::nullopt;
    nlohmann::json buttons = nlohmann::json::array();
    // The root list can still hold objects already marked destroyed; they are passed over with all
    // their children.
    for (const engine::GameObject* root : world->RootObjects())
        if (!root->destroyed()) CollectButtons(*root, buttons);
    return buttons;
}

Json CoinTextKey() {
    const UI_Coin* coin = UI_Coin::CoinInstance;
    if (!coin || !coin->coinText) return std::nullopt;
    return coin->coinText->text;
}

Json TimeTextKey() {
    const UI_Rank* rank = Panels();
    if (!rank || !rank->CurrentTimeText) return std::nullopt;
    return rank->CurrentTimeText->text;
}

// Index of the picture an image shows within a list of pictures, -1 when it is none.
Json PictureIndex(const engine::Ref<engine::Image>& image,
                  const std::vector<std::shared_ptr<engine::Sprite>>& pictures) {
    if (!image) return std::nullopt;
    // Sprites are compared by pointer, so an equal picture loaded as another object is not found.
    // The first match counts: an image showing the third picture of the list gives 2.
    const auto found = std::find(pictures.begin(), pictures.end(), image->sprite);
    return found == pictures.end() ? -1 : static_cast<int>(found - pictures.begin());
}

Json TipKey() {
    const RunnerUIController* hud = RunnerUIController::Instance;
    if (!hud) return std::nullopt;
    return PictureIndex(hud->JumpImage, hud->JumpTipsSp);
}

Json RankImageKey() {
    const RunnerUIController* hud = RunnerUIController::Instance;
    if (!hud) return std::nullopt;
    return PictureIndex(hud->RankImage, hud->RankSp);
}

// Null when the row has too few children or the child has no Text. The result points into the
// label itself, so it is to be used before the label changes or goes away.
const std::string* CellText(const engine::Transform& row, int index) {
    if (index >= row.childCount()) return nullptr;
    const auto* label = row.GetChild(index)->gameObject()->GetComponent<engine::Text>();
    return label ? &label->text : nullptr;
}

// Rows with a place number, while the table is on screen.
Json RankingKey() {
    const UI_Rank* rank = Panels();
    if (!rank || !rank->RankList) return std::nullopt;
    nlohmann::json rows = nlohmann::json::array();
    // A table that exists but is hidden gives an empty array, which a script can tell from a scene
    // without a table.
    if (!Shown(rank->RankList)) return rows;
    for (const engine::Transform* row : rank->RankList->transform()->children()) {
        // The cells are found by child position: 0 is the place, 1 the name, 3 the time.
        // Reordering a row's children in the scene would break this key.
        const std::string* place = CellText(*row, 0);
        const std::string* name = CellText(*row, 1);
        const std::string* time = CellText(*row, 3);
        if (!place || !name || !time) continue;
        int number = 0;
        const char* end = place->data() + place->size();
        // The whole text must be a number: "12" gives 12, while "3rd" stops after the 3 and an
        // empty text is an error, so both rows are skipped.
        const auto [stop, error] = std::from_chars(place->data(), end, number);
        if (error != std::errc() || stop != end) continue;  // a row not filled by a race
        rows.push_back({{"place", number}, {"name", *name}, {"time", *time}});
    }
    return rows;
}

// The treasure box counts as results too, so `until results` is also met when only the box panel
// is up.
bool ResultsShown() {
    const UI_Rank* rank = Panels();
    return rank && (Shown(rank->OutGame) || Shown(rank->BoxGO));
}

bool ReadyShown() {
    const UI_Rank* rank = Panels();
    // The panel alone is not enough: the start button must be on screen too. Instance needs no
    // test here, because Panels() gives a non-null rank only through it.
    return rank && Shown(rank->ReadyGame) && Shown(RunnerUIController::Instance->StartBtn);
}

// These objects register their functions during static initialisation. The functions run only when
// a state line or a condition asks for them, so each looks up its scene objects anew.
const StateReport::Registration kPanels{"panels", PanelsKey};
const StateReport::Registration kButtons{"buttons", ButtonsKey};
const StateReport::Registration kCoinText{"coin_text", CoinTextKey};
const StateReport::Registration kTimeText{"time_text", TimeTextKey};
const StateReport::Registration kTip{"tip", TipKey};
const StateReport::Registration kRankImage{"rank_image", RankImageKey};
const StateReport::Registration kRanking{"ranking", RankingKey};
const DriverConditions::Registration kResults{"results", ResultsShown};
const DriverConditions::Registration kReady{"ready", ReadyShown};

}  // namespace
