/*
 * Turns the argument list into an AppOptions in two stages: a single left-to-right pass converts
 * and range-checks each value as it meets it, then rules about combinations run on the finished
 * result, so the order of options doesn't matter. Every refusal goes through Reject, whose
 * exception ends the parse, and no partly filled AppOptions reaches the caller. Defaults come from
 * the struct's own initialisers.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <stdexcept>

namespace {

constexpr int kMaxScreenSide = 16384;
// A window is drawn at its size every frame: past a 4K screen's side (in points) it
// only costs gigabytes of frame buffers and never shows a frame.
constexpr int kMaxWindowSide = 4096;

// Being [[noreturn]], it lets callers dereference an optional right after the check that rejects
// an empty one.
[[noreturn]] void Reject(std::string_view option, std::string_view why) {
    throw std::invalid_argument(std::string(option) + ": " + std::string(why));
}

// The whole text must be the number: "12a", " 12" and "+12" give nullopt, as does a value outside
// Int's range. For uint32_t, "4294967295" passes, while "4294967296" and "-1" do not.
template <class Int>
std::optional<Int> ParseWhole(std::string_view text) {
    Int value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void ParseSize(std::string_view option, std::string_view text, int largest, int& widthOut,
               int& heightOut) {
    // The first 'x' splits the text: "1080x1920" gives 1080 and 1920. In "10x20x30" the height
    // part is "20x30", which ParseWhole refuses; "1080x" leaves an empty height, refused too.
    const size_t x = text.find('x');
    const auto width = ParseWhole<int>(text.substr(0, x));
    const auto height =
        x == std::string_view::npos ? std::nullopt : ParseWhole<int>(text.substr(x + 1));
    if (!width || !height || *width < 1 || *height < 1 || *width > largest || *height > largest)
        Reject(option, "expected WIDTHxHEIGHT, each 1.." + std::to_string(largest) + ", got '" +
                           std::string(text) + "'");
    widthOut = *width;
    heightOut = *height;
}

}  // namespace

AppOptions AppOptions::Parse(std::span<const std::string_view> args) {
    AppOptions options;
    // options.races is 1 by default, so its value alone can't tell an explicit "--races 1" from no
    // option at all.
    bool racesGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        // Takes the next argument whatever it looks like, even one starting with "--", and
        // advances i so that the loop doesn't read it again as an option. Call it once per option.
        const auto value = [&]() -> std::string_view {
            if (i + 1 >= args.size()) Reject(option, "needs a value");
            return args[++i];
        };
        if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--headless") {
            options.headless = true;
        } else if (option == "--seed") {
            const std::string_view text = value();
            const auto seed = ParseWhole<uint32_t>(text);
            if (!seed)
                Reject(option,
                       "expected a whole number 0..4294967295, got '" + std::string(text) + "'");
            options.seed = *seed;
        } else if (option == "--data-dir") {
            const std::string_view text = value();
            // An empty path in AppOptions means "use the default", so an empty argument would
            // silently pass for an option not given.
            if (text.empty()) Reject(option, "needs a directory");
            options.dataDir = text;
        } else if (option == "--assets") {
            const std::string_view text = value();
            if (text.empty()) Reject(option, "needs a directory");
            options.assetsDir = text;
        } else if (option == "--screen") {
            ParseSize(option, value(), kMaxScreenSide, options.screenWidth, options.screenHeight);
        } else if (option == "--window") {
            ParseSize(option, value(), kMaxWindowSide, options.windowWidth, options.windowHeight);
        } else if (option == "--script") {
            const std::string_view text = value();
            if (text.empty()) Reject(option, "needs a file or -");
            options.script = std::string(text);
        } else if (option == "--autoplay") {
            const std::string_view text = value();
            options.autoplay = ParseBotStrategy(text);
            if (!options.autoplay)
                Reject(option, "unknown strategy '" + std::string(text) + "' (" +
                                   std::string(kBotStrategyNames) + ")");
        } else if (option == "--races") {
            const std::string_view text = value();
            const auto races = ParseWhole<int>(text);
            if (!races || *races < 1)
                Reject(option, "expected a whole number >= 1, got '" + std::string(text) + "'");
            options.races = *races;
            racesGiven = true;
        } else {
            Reject(option, "unknown option (see --help)");
        }
    }
    // Help skips only the combination rules below; a malformed or unknown option anywhere on the
    // line has already thrown.
    if (options.help) return options;
    if (options.script && options.autoplay)
        Reject("--script", "cannot be combined with --autoplay");
    if (options.headless && !options.script && !options.autoplay)
        Reject("--headless", "needs --script FILE or --autoplay STRATEGY");
    if (racesGiven && !options.autoplay) Reject("--races", "only goes with --autoplay");
    return options;
}

// The strategy list here is separate text from kBotStrategyNames, so a change to the strategies
// has to be made in both.
std::string_view AppOptions::Usage() {
    return "usage: sprint-hurdles [--seed S] [--data-dir D] [--assets DIR] [--screen WxH]\n"
           "                      [--window WxH]\n"
           "                      [--script FILE|- | --autoplay STRATEGY [--races N]]\n"
           "       sprint-hurdles --headless [--seed S] [--data-dir D] [--assets DIR]\n"
           "                      [--screen WxH]\n"
           "                      (--script FILE|- | --autoplay STRATEGY [--races N])\n"
           "Without --headless the game opens a window; with neither --script nor --autoplay\n"
           "you play: click or tap, Space or Up to jump, Escape to close a panel.\n"
           "STRATEGY: perfect, great, late, early, startjump, mash, never, human:SIGMA (ms).\n";
}
