#pragma once
// Whether the race's assets make sense, checked at launch on their JSON before any is
// built: valid JSON can still describe a race that never ends (no finish, a finish
// behind the start or beside the lanes, a number at -2^31). The bounds are what any
// sane tuning or layout keeps to, not today's values.
//
// Positions along a layout are the sums of its nodes' offsets (layouts are built at
// the origin, unrotated).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

class PlayerInfo;

class RaceAssetCheck {
  public:
    RaceAssetCheck() = delete;

    // A race still running after this many seconds of game time cannot end; the race
    // flow controller's watchdog then ends it.
    static constexpr float kLongestRaceSeconds = 600;
    // No number in these assets lies past this: a larger one is damage.
    static constexpr double kLargestNumber = 100000;

    // The runners' birth points, from the race scene.
    using Births = std::vector<engine::Vector3>;

    // Why the race scene makes no sense (its birth points missing or scattered, a
    // number out of range); fills births when it does.
    static std::optional<std::string> SceneFault(const nlohmann::json& scene, Births* births);
    // Why the tuning profile's numbers lie outside their sane ranges.
    static std::optional<std::string> TuningFault(const PlayerInfo& tuning);
    // Why a level layout cannot be raced from these birth points with this tuning: its
    // finish, rows and checkpoints in track order between start and finish, reached at
    // the slowest speed within kLongestRaceSeconds.
    static std::optional<std::string> LayoutFault(const nlohmann::json& layout,
                                                  const Births& births, const PlayerInfo& tuning);
    // Why a runner model makes no sense (no runner or mover on it, a number out of range).
    static std::optional<std::string> ModelFault(const nlohmann::json& model);
};
