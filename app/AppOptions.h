#pragma once
// The command line of sprint-hurdles:
//   --headless            no window: a fixed 1/60 s frame, as fast as the machine goes
//   --window WxH          the window's size in points (default 540x960)
//   --seed S              the random stream's seed, 0..4294967295 (default 0, so a
//                         headless run is reproducible unless told otherwise)
//   --data-dir D          where saved progress lives (default: engine::DefaultDataDir())
//   --assets DIR          the asset folder (default: found as engine/resources/AssetDir.h says)
//   --screen WxH          screen size in pixels (default 1080x1920)
//   --script FILE|-       run a scenario script (- = standard input)
//   --autoplay STRATEGY   let the bot play races: perfect, great, early or never
//   --races N             how many races --autoplay plays (default 1)
//   --help                usage on standard output
// Headless, exactly one of --script and --autoplay must be given; in the window,
// neither means the player plays.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/bot/BotStrategy.h"

struct AppOptions {
    bool help = false;
    bool headless = false;
    int windowWidth = 540;
    int windowHeight = 960;
    uint32_t seed = 0;
    std::filesystem::path dataDir;    // empty: engine::DefaultDataDir()
    std::filesystem::path assetsDir;  // empty: beside the executable or its install layout
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::optional<std::string> script;
    std::optional<BotStrategy> autoplay;
    int races = 1;

    // Arguments without the program name. Throws std::invalid_argument with a
    // one-line message on anything it does not accept.
    static AppOptions Parse(std::span<const std::string_view> args);
    static std::string_view Usage();
};
