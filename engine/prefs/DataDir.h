#pragma once
#include <filesystem>

namespace engine {

// Where saved data lives when the command line names no directory:
// $XDG_DATA_HOME/sprint-hurdles, else $HOME/.local/share/sprint-hurdles. Empty or
// relative variables are ignored, as the XDG base directory rules say; with neither
// usable it is "sprint-hurdles" under the working directory. Nothing is created.
std::filesystem::path DefaultDataDir();

}  // namespace engine
