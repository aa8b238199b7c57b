#include "app/GameApp.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/AppOptions.h"
#include "app/LaunchAssets.h"
#include "app/bot/Autoplay.h"
#include "app/driver/ScenarioDriver.h"
#include "engine/input/Input.h"
#include "engine/prefs/DataDir.h"
#include "engine/resources/AssetDir.h"
#include "engine/resources/Resources.h"
#include "engine/services/Debug.h"
#include "engine/services/InterruptibleInput.h"
#include "engine/services/LogLine.h"
#include "engine/services/Random.h"
#include "engine/services/StopRequest.h"
#include "progress/ContentManifest.h"

#ifdef SPRINT_WINDOW
#include "app/window/WindowFrontEnd.h"
#endif

namespace {

constexpr int kUsageStatus = 2;
constexpr int kFailureStatus = 1;

// A game that cannot start (its scene fails to load) ends the run in one line.
int Guarded(const std::function<int()>& run) {
    try {
        return run();
    } catch (const std::exception& error) {
        std::cerr << "sprint-hurdles: cannot start the game: "
                  << engine::LogLine::Capped(error.what()) << std::endl;
        return kFailureStatus;
    }
}

int RunScript(const AppOptions& options, const GameSession::Config& config, DriverView* view) {
    std::ifstream file;
    if (*options.script != "-") {
        // A directory opens as a stream that reads nothing: a run of no commands.
        std::error_code ec;
        if (!std::filesystem::is_directory(*options.script, ec)) file.open(*options.script);
        if (!file.is_open()) {
            std::cerr << "sprint-hurdles: --script: cannot read " << *options.script << std::endl;
            return kUsageStatus;
        }
    }
    // A pipe's wait for the next line must end on SIGTERM too.
    engine::InterruptibleInput standardInput(STDIN_FILENO);
    std::istream pipedScript(&standardInput);
    std::istream& script = *options.script == "-" ? pipedScript : file;
    return Guarded([&] { return ScenarioDriver(config, std::cout, view).Run(script, std::cerr); });
}

int RunAutoplay(const AppOptions& options, const GameSession::Config& config, DriverView* view) {
    return Guarded([&] {
        return Autoplay(config, std::cout, view).Run(*options.autoplay, options.races, std::cerr);
    });
}

// An asset folder is one that holds the content manifest.
bool IsAssetFolder(const std::filesystem::path& dir) {
    std::error_code error;
    return std::filesystem::is_regular_file(dir / (std::string(ContentManifest::kPath) + ".json"),
                                            error);
}

// The asset folder the command line names, else the first of the installed places;
// empty (and one line on standard error) when there is none.
std::filesystem::path FindAssets(const AppOptions& options, const char* argv0) {
    if (!options.assetsDir.empty()) {
        if (IsAssetFolder(options.assetsDir)) return options.assetsDir;
        std::cerr << "sprint-hurdles: --assets: no asset folder at " << options.assetsDir.string()
                  << std::endl;
        return {};
    }
    const auto candidates = engine::AssetDirCandidates(engine::RunningExecutable(argv0));
    for (const auto& dir : candidates)
        if (IsAssetFolder(dir)) return dir;
    std::cerr << "sprint-hurdles: cannot find the game's assets (looked in";
    for (const auto& dir : candidates) std::cerr << " " << dir.string();
    std::cerr << "); name the folder with --assets DIR" << std::endl;
    return {};
}

int RunHeadless(const AppOptions& options, const GameSession::Config& config) {
    return options.script ? RunScript(options, config, nullptr)
                          : RunAutoplay(options, config, nullptr);
}

#ifdef SPRINT_WINDOW
int RunWindowed(const AppOptions& options, GameSession::Config config) {
    config.drawn = true;
    engine::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    const std::unique_ptr<WindowFrontEnd> front =
        WindowFrontEnd::Open(window, std::cerr, config.dataDir / "shaders");
    if (!front) return kFailureStatus;
    // The script and the autoplay end at their final save point when the window closes.
    if (options.script) return RunScript(options, config, front.get());
    if (options.autoplay) return RunAutoplay(options, config, front.get());
    return Guarded([&] { return front->Play(config); });
}
#else
int RunWindowed(const AppOptions&, GameSession::Config) {
    std::cerr << "sprint-hurdles: this build has no window (built without SPRINT_WINDOW): run "
                 "with --headless"
              << std::endl;
    return kFailureStatus;
}
#endif

}  // namespace

int RunGameApp(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + std::min(argc, 1), argv + argc);
    AppOptions options;
    try {
        options = AppOptions::Parse(args);
    } catch (const std::invalid_argument& error) {
        std::cerr << "sprint-hurdles: " << engine::LogLine::Capped(error.what()) << std::endl;
        return kUsageStatus;
    }
    if (options.help) {
        std::cout << AppOptions::Usage();
        return 0;
    }
    const std::filesystem::path assets = FindAssets(options, argc > 0 ? argv[0] : nullptr);
    if (assets.empty()) return kFailureStatus;
    engine::Resources::SetRoot(assets.string());
    // Without these a game would start and never race, or never end a race.
    if (LaunchAssets::Refuse()) return kFailureStatus;
    engine::Random::InitState(options.seed);
    // The log reaches the player through the `log` key of the state lines; a player
    // at the window sees it on standard error.
    engine::Debug::SetStderrEnabled(!options.headless && !options.script && !options.autoplay);
    // A stop ends every front end at its final save point, as a quit would.
    engine::StopRequest::Install();
    GameSession::Config config{options.dataDir.empty() ? engine::DefaultDataDir() : options.dataDir,
                               {}};
    config.screenWidth = options.screenWidth;
    config.screenHeight = options.screenHeight;
    return options.headless ? RunHeadless(options, config) : RunWindowed(options, config);
}
