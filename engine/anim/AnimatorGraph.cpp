/*
 * Turns a controller's named records into nodes and links that refer to each other by index. Nodes
 * come first, one per state in the same order, so an index found in the controller is also the
 * node's index here. Links are then added to the node they leave, which keeps the controller's
 * order of priority.
 */
#include "engine/anim/AnimatorGraph.h"

#include <string>

#include "engine/anim/NameHash.h"

namespace engine {
namespace {

// One missing name drops the whole transition: leaving out just the unknown condition would let it
// be taken more readily than the data asks.
std::optional<AnimatorGraph::Link> Resolve(const AnimatorController& controller,
                                           const AnimatorController::Transition& transition) {
    const auto to = controller.FindState(transition.to);
    if (!to) return std::nullopt;
    if (!transition.hasExitTime && transition.conditions.empty()) return std::nullopt;
    AnimatorGraph::Link link{*to, transition.hasExitTime, transition.exitTime, {}};
    for (const auto& condition : transition.conditions) {
        const auto parameter = controller.FindParameter(condition.parameter);
        if (!parameter) return std::nullopt;
        link.conditions.emplace_back(*parameter, condition.value);
    }
    return link;
}

}  // namespace

AnimatorGraph::AnimatorGraph(const AnimatorController& controller)
    : defaultState_(controller.DefaultStateIndex()) {
    // A state without a clip still gets its node; skipping it would shift the later indices away
    // from those of the controller.
    for (const auto& state : controller.states) {
        Node node{NameHash(controller.layerName + "." + state.name),
                  NameHash(state.name),
                  controller.FindClip(state.clip),
                  0,
                  state.speed,
                  state.loop,
                  {}};
        // The distance from the start of the vector is the index: a clip at data() + 2 gives 2.
        // Without a clip it stays 0, so `clip` has to be tested first.
        if (node.clip) node.clipIndex = static_cast<size_t>(node.clip - controller.clips.data());
        nodes_.push_back(std::move(node));
    }
    for (const auto& transition : controller.transitions) {
        const auto from = controller.FindState(transition.from);
        if (!from) continue;
        if (auto link = Resolve(controller, transition)) nodes_[*from].links.push_back(*link);
    }
}

std::optional<size_t> AnimatorGraph::FindState(std::string_view name) const {
    const int hash = NameHash(name);
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].shortNameHash == hash || nodes_[i].fullPathHash == hash) return i;
    return std::nullopt;
}

}  // namespace engine
