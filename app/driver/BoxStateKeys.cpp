// The treasure box in the `state` line and the driver's `box` condition.
//   box (key)        {keys_left, cards:[{gold, open, locked}]}: keys left of the current
//                    box, and per card in key order its amount, whether it has been
//                    opened and whether its lock overlay is up (no key reaches it). Left
//                    out while the scene has no box panel.
//   box (condition)  the box panel is on screen.
// The panel is found as the game finds it: the HUD's UI_Rank, its BoxGO.
#include <nlohmann/json.hpp>
#include <optional>

#include "app/driver/DriverConditions.h"
#include "app/driver/StateReport.h"
#include "engine/ui/EventSystem.h"
#include "flow/RunnerGameController.h"
#include "ui/BoxUI.h"
#include "ui/RunnerUIController.h"
#include "ui/UI_Box.h"
#include "ui/UI_Rank.h"

namespace {

using Json = std::optional<nlohmann::json>;

const engine::GameObject* BoxPanel() {
    const RunnerUIController* hud = RunnerUIController::Instance;
    if (!hud || !hud->UI_Rank) return nullptr;
    return hud->UI_Rank->BoxGO.get();
}

Json BoxKey() {
    const engine::GameObject* panel = BoxPanel();
    const BoxUI* box = panel ? panel->GetComponent<BoxUI>() : nullptr;
    if (!box) return std::nullopt;
    const RunnerGameController* game = RunnerGameController::Instance;
    nlohmann::json cards = nlohmann::json::array();
    for (const engine::Ref<UI_Box>& card : box->allBoxItem) {
        if (!card) continue;
        cards.push_back({{"gold", card->GoldNum},
                         {"open", card->isLock},
                         {"locked", card->Lock && card->Lock->activeSelf()}});
    }
    return nlohmann::json{{"keys_left", game ? game->BoxKeys - game->UseBoxKeys : 0},
                          {"cards", cards}};
}

bool BoxShown() {
    const engine::GameObject* panel = BoxPanel();
    return panel && engine::EventSystem::IsShown(*panel);
}

const StateReport::Registration kBox{"box", BoxKey};
const DriverConditions::Registration kBoxCondition{"box", BoxShown};

}  // namespace
