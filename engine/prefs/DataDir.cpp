/*
 * Builds the default save path from the first environment variable that yields a usable directory,
 * with an empty path as the signal to try the next.
 */
#include "engine/prefs/DataDir.h"

#include <cstdlib>

namespace engine {
namespace {

constexpr const char* kAppDir = "sprint-hurdles";

// An absolute path from the environment, or empty.
std::filesystem::path AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return {};
    std::filesystem::path path = value;
    // An empty value is not absolute either, so it ends up like an unset one.
    return path.is_absolute() ? path : std::filesystem::path{};
}

}  // namespace

std::filesystem::path DefaultDataDir() {
    if (auto xdg = AbsoluteFromEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / kAppDir;
    if (auto home = AbsoluteFromEnv("HOME"); !home.empty()) {
        return home / ".local" / "share" / kAppDir;
    }
    return kAppDir;
}

}  // namespace engine
