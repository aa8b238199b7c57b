// State keys of the race flow: the race type and level kind the loader chose, whether
// a race is running, and every runner of the flow controller's PlayerList, in list
// order. Enumerations are given by their names, as the game spells them.
#include <nlohmann/json.hpp>
#include <optional>

#include "app/driver/StateReport.h"
#include "engine/core/Transform.h"
#include "flow/RunnerGameController.h"
#include "flow/RunnerLoadController.h"
#include "race/PlayerController.h"

namespace {

using Json = std::optional<nlohmann::json>;

// The switch has no default, so a compiler can warn when an enumerator is added without a name.
// The empty string is for values outside the enumeration.
const char* NameOf(GameType type) {
    switch (type) {
        case GameType::GUIDE_TYPE:
            return "GUIDE_TYPE";
        case GameType::NORMAL_TYPE:
            return "NORMAL_TYPE";
    }
    return "";
}

const char* NameOf(GuanQiaType kind) {
    switch (kind) {
        case GuanQiaType::Normal_Type:
            return "Normal_Type";
        case GuanQiaType::Gold_Type:
            return "Gold_Type";
    }
    return "";
}

const char* NameOf(PlayerType type) {
    switch (type) {
        case PlayerType::Non:
            return "Non";
        case PlayerType::Npc:
            return "Npc";
        case PlayerType::Player:
            return "Player";
    }
    return "";
}

// Scripts compare these names as text, so the mixed capitals ("fly", "empty") must stay as they
// are.
const char* NameOf(PlayerStates state) {
    switch (state) {
        case PlayerStates::Run:
            return "Run";
        case PlayerStates::PlayerDead:
            return "PlayerDead";
        case PlayerStates::fly:
            return "fly";
        case PlayerStates::Jump:
            return "Jump";
        case PlayerStates::Arrived:
            return "Arrived";
        case PlayerStates::empty:
            return "empty";
        case PlayerStates::Stop:
            return "Stop";
        case PlayerStates::Idle:
            return "Idle";
    }
    return "";
}

// The caller has checked that the runner exists. Here z is the position along the track, so the
// runners' order in the race can be read from it.
nlohmann::json RunnerState(const PlayerController& runner) {
    return {{"name", runner.MyselfName},
            {"type", NameOf(runner.PlayerType)},
            {"state", NameOf(runner.CurrentState)},
            {"speed", runner.speed},
            {"z", runner.transform()->position().z},
            {"rank_time", runner.RankTime}};
}

// The loader, not the flow controller, holds the race type and level kind, so these two keys can
// be present while GameStart and runners are not.
Json GameTypeKey() {
    if (!RunnerLoadController::Instance) return std::nullopt;
    return NameOf(RunnerLoadController::Instance->nowGameType);
}

Json LevelKindKey() {
    if (!RunnerLoadController::Instance) return std::nullopt;
    return NameOf(RunnerLoadController::Instance->nowGuanQiaType);
}

Json GameStartKey() {
    if (!RunnerGameController::Instance) return std::nullopt;
    return RunnerGameController::Instance->GameStart;
}

Json RunnersKey() {
    if (!RunnerGameController::Instance) return std::nullopt;
    nlohmann::json runners = nlohmann::json::array();
    // Null entries are skipped without a placeholder, so an index in the report can be lower than
    // in PlayerList: with entry 1 null, the runner at 2 is reported at 1. Use the name to tell
    // runners apart.
    for (const auto& entry : RunnerGameController::Instance->PlayerList)
        if (entry) runners.push_back(RunnerState(*entry));
    return runners;
}

// The first argument is the key in the state line; renaming one breaks the scripts' expectations
// that read it.
const StateReport::Registration kGameType{"game_type", GameTypeKey};
const StateReport::Registration kLevelKind{"level_kind", LevelKindKey};
const StateReport::Registration kGameStart{"GameStart", GameStartKey};
const StateReport::Registration kRunners{"runners", RunnersKey};

}  // namespace
