#pragma once
// Where a program finds its assets once built or installed: an `assets/` folder beside
// the executable (the build tree), then `../share/sprint-hurdles/assets` from it (the
// install layout). Nothing here reads the folders; the caller picks the first that
// exists and hands it to Resources::SetRoot.
#include <filesystem>
#include <vector>

namespace engine {

// The places to look, most specific first, for an executable at `executable`.
std::vector<std::filesystem::path> AssetDirCandidates(const std::filesystem::path& executable);

// The running program's own file, resolved through links: /proc/self/exe where the
// system has it (natively), the file `argv0` names under node (the game's script),
// else `argv0` made absolute from the working directory.
std::filesystem::path RunningExecutable(const char* argv0);

}  // namespace engine
