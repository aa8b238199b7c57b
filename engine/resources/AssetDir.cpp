#include "engine/resources/AssetDir.h"

#include <system_error>

namespace engine {

std::vector<std::filesystem::path> AssetDirCandidates(const std::filesystem::path& executable) {
    const std::filesystem::path dir = executable.parent_path();
    // For /usr/bin/game this gives /usr/bin/assets, then a folder under /usr/share.
    return {dir / "assets",
            (dir / ".." / "share" / "sprint-hurdles" / "assets").lexically_normal()};
}

std::filesystem::path RunningExecutable(const char* argv0) {
    std::error_code error;
#ifdef __EMSCRIPTEN__
    // Under node /proc/self/exe is node itself; the program is the script argv0 names.
    auto self = std::filesystem::canonical(argv0 ? argv0 : "", error);
#else
    auto self = std::filesystem::canonical("/proc/self/exe", error);
#endif
    if (!error) return self;
    return std::filesystem::absolute(argv0 ? argv0 : "", error);
}

}  // namespace engine
