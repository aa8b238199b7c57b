#pragma once
// The assets the game cannot run without, checked at launch before any front end
// starts: the tuning profile, the race scene, every level layout the level rules can
// pick (the guided race's, each numbered level up to the last one, and the gold
// level's). Without one of them the game would start and never race, or race and
// never end; so the launch refuses instead, also when one of them makes no race that can
// end (flow/RaceAssetCheck.h). Then every file the content manifest lists,
// by size and CRC-32: a damaged install is named by its first bad file. Call after
// Resources::SetRoot.
#include <optional>
#include <string>

class LaunchAssets {
  public:
    LaunchAssets() = delete;

    // The first required asset that is missing or does not parse, as one line naming
    // it and why; nullopt when every one loads. Writes nothing to the log.
    static std::optional<std::string> FirstFault();
    // FirstFault, and when there is one the launch's refusal in the log, as every front
    // end says it: one error line, "sprint-hurdles: cannot start the game: FAULT".
    static std::optional<std::string> Refuse();
};
