#pragma once
// An AnimatorController resolved for playing: names turned into indices and hashes
// once, so that an Animator's update compares integers. Built by each Animator from
// its controller; entries that name something missing are left out (the
// controller's Problems() reports them).
#include <optional>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

class AnimatorGraph {
  public:
    struct Link {
        size_t to = 0;
        bool hasExitTime = false;
        float exitTime = 1;
        std::vector<std::pair<size_t, bool>> conditions;  // parameter index, wanted value
    };
    struct Node {
        int fullPathHash = 0;
        int shortNameHash = 0;
        const AnimationClip* clip = nullptr;  // null when the controller lacks it
        size_t clipIndex = 0;                 // in the controller's clips, when clip is set
        float speed = 1;
        bool loop = false;
        std::vector<Link> links;  // in the controller's order
    };

    AnimatorGraph() = default;
    // The controller must outlive the graph (clips are pointed to, not copied).
    explicit AnimatorGraph(const AnimatorController& controller);

    const std::vector<Node>& nodes() const { return nodes_; }
    std::optional<size_t> defaultState() const { return defaultState_; }
    // By short name or "<layer>.<state>".
    std::optional<size_t> FindState(std::string_view name) const;

  private:
    std::vector<Node> nodes_;
    std::optional<size_t> defaultState_;
};

}  // namespace engine
