#pragma once
// How the track's trigger volumes recognise what entered them. Tags are tested for
// containment, never equality: a runner model's collider may carry "PlayerBody" and
// count both as a runner and as a gold picker.
#include <string_view>

namespace engine {
class Collider;
}
class PlayerController;

class TrackTrigger {
  public:
    TrackTrigger() = delete;

    // Part of the tag of every runner collider that hurdles, checkpoints and the
    // finish notice.
    static constexpr std::string_view kRunnerTag = "Player";
    // Part of the tag of the colliders that may pick up gold.
    static constexpr std::string_view kBodyTag = "Body";

    static bool TagContains(const engine::Collider& other, std::string_view part);
    // The runner on the collider's own scene object; null when there is none.
    static PlayerController* RunnerOn(const engine::Collider& other);
    // RunnerOn, but only for a collider whose tag contains kRunnerTag.
    static PlayerController* TaggedRunner(const engine::Collider& other);
};
