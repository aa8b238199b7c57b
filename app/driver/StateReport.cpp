/*
 * Builds the `state` object by calling the registered contributors in name order and then adding
 * the log lines captured since the previous report. The registrations here supply the keys that
 * need only the engine's clock and preference store. A report listens to the log from construction
 * to destruction through a capture that it shares with Debug.
 */
#include "app/driver/StateReport.h"

#include <array>
#include <string_view>
#include <variant>

#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Debug.h"
#include "engine/services/LogCapture.h"
#include "engine/services/LogLine.h"
#include "ui/SoundSwitch.h"

namespace {

using engine::Time;

// Every preference key the game writes; absent ones report null.
constexpr std::array<std::string_view, 9> kGamePrefKeys = {
    "Level",         "Gold",          "SkinIndex", "WingIndex",          "TomorrowRewardTime",
    "AllUnlockSkin", "AllUnlockWing", "FirstGame", SoundSwitch::kMuteKey};

nlohmann::json PrefsState() {
    nlohmann::json prefs = nlohmann::json::object();
    for (const std::string_view key : kGamePrefKeys) {
        const std::optional<engine::PrefValue> value = engine::PlayerPrefs::Store().Get(key);
        auto& entry = prefs[std::string(key)];
        // Indexing prefs has already created the entry as null, so an absent preference needs no
        // branch of its own; visit stores a present one with the JSON type that matches it.
        if (value) std::visit([&entry](const auto& v) { entry = v; }, *value);
    }
    return prefs;
}

const StateReport::Registration kPrefs{
    "prefs", []() -> std::optional<nlohmann::json> { return PrefsState(); }};
const StateReport::Registration kFrame{
    "frame", []() -> std::optional<nlohmann::json> { return Time::frameCount(); }};
const StateReport::Registration kTime{
    "time", []() -> std::optional<nlohmann::json> { return Time::time(); }};
const StateReport::Registration kTimeScale{
    "time_scale", []() -> std::optional<nlohmann::json> { return Time::timeScale(); }};

}  // namespace

StateReport::StateReport() : capture_(std::make_shared<engine::LogCapture>()) {
    engine::Debug::AddSink(capture_);
}

StateReport::~StateReport() {
    // Takes the same pointer that the constructor added, so Debug stops feeding this capture once
    // the report is gone.
    engine::Debug::RemoveSink(capture_);
}

nlohmann::json StateReport::Take() {
    nlohmann::json state = nlohmann::json::object();
    for (const auto& [key, contributor] : Entries())
        if (std::optional<nlohmann::json> value = contributor()) state[key] = std::move(*value);
    nlohmann::json log = nlohmann::json::array();
    for (const engine::LogEntry& entry : capture_->Take()) {
        const bool error = entry.level == engine::LogLevel::Error;
        log.push_back(error ? std::string(engine::LogLine::kErrorPrefix) + entry.text : entry.text);
    }
    // Set after the contributors have run, so the captured log wins over a contributor registered
    // as "log".
    state["log"] = std::move(log);
    return state;
}

std::string StateReport::TakeLine() {
    // The replace handler matters because a log line or label may hold invalid UTF-8, on which
    // dump throws by default.
    return Take().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
