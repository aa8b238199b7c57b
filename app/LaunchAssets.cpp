#include "app/LaunchAssets.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "engine/resources/ContentFiles.h"
#include "engine/resources/JsonFile.h"
#include "engine/resources/Resources.h"
#include "engine/services/Debug.h"
#include "engine/services/Format.h"
#include "engine/services/LogCapture.h"
#include "flow/RaceAssetCheck.h"
#include "flow/RunnerLoadController.h"
#include "progress/ContentManifest.h"
#include "progress/GameData.h"
#include "race/PlayerInfo.h"

namespace {

struct Required {
    std::string path;  // resource path
    std::function<bool()> loads;
};

template <class T>
Required Asset(std::string path) {
    return {path, [path] { return engine::Resources::Load<T>(path) != nullptr; }};
}

// A layout loads as a prefab when its file holds a JSON object. A race builds only one
// of them, so the rest are checked without being built.
Required Layout(std::string path) {
    return {
        path, [path] {
            return engine::JsonFile::HoldsObject(engine::Resources::Root() + "/" + path + ".json");
        }};
}

std::string PlayerModel() {
    return engine::Format::Composite(RunnerLoadController::LoadPlayerGoPath, 0);
}

// Levels past the last one draw from those below it, so these are all a race loads.
std::vector<std::string> LayoutPaths() {
    std::vector<std::string> all;
    for (int level = 0; level <= GameData::MaxLevel(); ++level)
        all.push_back(engine::Format::Composite(RunnerLoadController::LoadLevelGoPath,
                                                engine::Format::Composite("{0:D3}", level)));
    all.push_back(engine::Format::Composite(RunnerLoadController::LoadLevelGoPath, "_Gold"));
    return all;
}

std::vector<Required> RequiredAssets() {
    // The scene is built only into a world; here it must read as a scene file, which the
    // session then builds without reading it again.
    std::vector<Required> all{Asset<PlayerInfo>("PlayerInfo"),
                              Asset<engine::SceneFile>(std::string(GameSession::kRaceScene)),
                              Layout(PlayerModel())};
    for (const std::string& path : LayoutPaths()) all.push_back(Layout(path));
    return all;
}

// Valid JSON can still describe a race that never ends; the required assets all load.
std::optional<std::string> SenseFault() {
    const auto read = [](const std::string& path) {
        return engine::JsonFile::Read(engine::Resources::Root() + "/" + path + ".json")
            .value_or(nlohmann::json());
    };
    const auto named = [](const std::string& path, std::optional<std::string> why) {
        if (why) why = "the asset " + path + " makes no race (" + path + ".json): " + *why;
        return why;
    };
    const std::shared_ptr<PlayerInfo> tuning = engine::Resources::Load<PlayerInfo>("PlayerInfo");
    if (auto fault = named("PlayerInfo", RaceAssetCheck::TuningFault(*tuning))) return fault;
    const std::string scene(GameSession::kRaceScene);
    RaceAssetCheck::Births births;
    if (auto fault = named(scene, RaceAssetCheck::SceneFault(read(scene), &births))) return fault;
    if (auto fault = named(PlayerModel(), RaceAssetCheck::ModelFault(read(PlayerModel()))))
        return fault;
    for (const std::string& layout : LayoutPaths())
        if (auto fault = named(layout, RaceAssetCheck::LayoutFault(read(layout), births, *tuning)))
            return fault;
    return std::nullopt;
}

std::string Describe(const Required& asset, const std::vector<engine::LogEntry>& lines) {
    const std::string file = asset.path + ".json";
    std::error_code error;
    if (!std::filesystem::exists(engine::Resources::Root() + "/" + file, error))
        return "the asset " + asset.path + " is missing (" + file + ")";
    std::string why = "the asset " + asset.path + " does not load (" + file + ")";
    for (const engine::LogEntry& line : lines) why += ": " + line.text;
    return why;
}

}  // namespace

std::optional<std::string> LaunchAssets::FirstFault() {
    const bool toStderr = engine::Debug::StderrEnabled();
    engine::Debug::SetStderrEnabled(false);  // the one line is the caller's
    const engine::Debug::EngineErrorsHeld held;
    const auto capture = std::make_shared<engine::LogCapture>();
    engine::Debug::AddSink(capture);
    std::optional<std::string> fault;
    for (const Required& asset : RequiredAssets()) {
        capture->Clear();
        if (asset.loads()) continue;
        fault = Describe(asset, capture->entries());
        break;
    }
    if (!fault) fault = SenseFault();
    // After the assets the game needs, so that those are named as the ones it cannot
    // load or that make no race; then every other shipped file, in one pass.
    if (!fault)
        fault = engine::ContentFiles::FirstFault(engine::Resources::Root(),
                                                 ContentManifest::Shipped().files);
    engine::Debug::RemoveSink(capture);
    engine::Debug::SetStderrEnabled(toStderr);
    return fault;
}

std::optional<std::string> LaunchAssets::Refuse() {
    std::optional<std::string> fault = FirstFault();
    if (fault) engine::Debug::LogError("sprint-hurdles: cannot start the game: " + *fault);
    return fault;
}
