/*
 * Steps a state machine over an AnimatorGraph built from the shared controller. Enabling resets
 * playback and registers with the AnimatorSystem; Advance then enters a pending state or moves the
 * clock and tests transitions, and finally poses the nodes. The current and pending states are
 * indices into the graph's nodes, so replacing the graph must reset both. A dirty flag carries an
 * unwritten pose from one update to the next.
 */
#include "engine/anim/Animator.h"

#include <string>
#include <utility>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/services/Debug.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator);

namespace {

std::string Describe(const Animator& animator) {
    const AnimatorController* controller = animator.runtimeAnimatorController();
    return "Animator on \"" + animator.gameObject()->name() + "\" (" +
           (controller ? controller->path() : std::string("no controller")) + ")";
}

}  // namespace

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    graph_ = controller_ ? AnimatorGraph(*controller_) : AnimatorGraph();
    pose_.Reset(controller_ ? controller_->clips.size() : 0);
    pending_.reset();
    ResetPlayback();
}

void Animator::ResetPlayback() {
    parameters_.clear();
    if (controller_)
        for (const auto& parameter : controller_->parameters)
            parameters_.push_back(parameter.defaultBool);
    // Stays empty when the graph offers no default state; methods that index the nodes by it rely
    // on their callers having checked.
    state_ = graph_.defaultState();
    time_ = 0;
    poseDirty_ = true;
}

void Animator::Play(std::string_view stateName) {
    if (const auto state = graph_.FindState(stateName)) {
        // A second Play before the next update replaces the first.
        pending_ = state;
        return;
    }
    Debug::LogError(Describe(*this) + " has no state \"" + std::string(stateName) + "\"");
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    if (layerIndex != 0 || !state_) return {};
    const AnimatorGraph::Node& node = graph_.nodes()[*state_];
    return AnimatorStateInfo{node.fullPathHash, node.shortNameHash, NormalizedTime(),
                             node.clip ? node.clip->length : 0, node.loop};
}

void Animator::SetBool(std::string_view name, bool value) {
    // A missing controller takes the same path as an unknown name, so parameters_ is indexed only
    // by a parameter that was found.
    if (const auto index = controller_ ? controller_->FindParameter(name) : std::nullopt) {
        parameters_[*index] = value;
        return;
    }
    Debug::LogError(Describe(*this) + " has no parameter \"" + std::string(name) + "\"");
}

bool Animator::GetBool(std::string_view name) const {
    const auto index = controller_ ? controller_->FindParameter(name) : std::nullopt;
    return index && parameters_[*index];
}

std::optional<float> Animator::GetClipLength(std::string_view clipName) const {
    const AnimationClip* clip = controller_ ? controller_->FindClip(clipName) : nullptr;
    if (!clip) return std::nullopt;
    return clip->length;
}

void Animator::Reflect(FieldVisitor& v) {
    // The visitor works on a copy, and playback restarts only if it put in a different controller.
    std::shared_ptr<AnimatorController> controller = controller_;
    v.Field("controller", controller);
    if (controller != controller_) SetController(std::move(controller));
    v.Field("speed", speed);
}

void Animator::OnEnable() {
    ResetPlayback();
    gameObject()->world().GetSystem<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
    gameObject()->world().GetSystem<AnimatorSystem>().Remove(*this);
}

void Animator::Advance(float deltaTime, bool applyPose) {
    if (pending_) {
        // The request is cleared as it is consumed, so it is entered once.
        Enter(*std::exchange(pending_, std::nullopt));
    } else if (state_) {
        // A delta of 0.02 with speeds 1.5 and 2 moves the clock by 0.06 seconds.
        const float step = deltaTime * speed * graph_.nodes()[*state_].speed;
        if (step != 0) {
            time_ += step;
            poseDirty_ = true;
        }
        if (const AnimatorGraph::Link* link = TakenLink()) Enter(link->to);
    }
    // With applyPose false the flag stays set, so a later posing update still writes the pose even
    // if the clock has not moved.
    if (poseDirty_ && applyPose) ApplyPose();
}

void Animator::Enter(size_t state) {
    state_ = state;
    time_ = 0;
    poseDirty_ = true;
}

float Animator::NormalizedTime() const {
    const AnimationClip* clip = graph_.nodes()[*state_].clip;
    // A state with no usable clip counts as finished, so exit times still lead out of it.
    if (!clip || clip->length <= 0) return 1;
    // Not wrapped or capped: 5 seconds into a 2-second clip gives 2.5, for looping states too.
    return time_ / clip->length;
}

const AnimatorGraph::Link* Animator::TakenLink() const {
    const float normalized = NormalizedTime();
    // Links are tried in order and the first that qualifies wins. An exit time of 0.9 on a
    // 2-second clip opens at 1.8 seconds.
    for (const AnimatorGraph::Link& link : graph_.nodes()[*state_].links) {
        if (link.hasExitTime && normalized < link.exitTime) continue;
        if (Holds(link)) return &link;
    }
    return nullptr;
}

bool Animator::Holds(const AnimatorGraph::Link& link) const {
    // All conditions must match, so a link without conditions holds at once.
    for (const auto& [parameter, wanted] : link.conditions)
        if (parameters_[parameter] != wanted) return false;
    return true;
}

void Animator::ApplyPose() {
    poseDirty_ = false;
    if (!state_) return;
    const AnimatorGraph::Node& node = graph_.nodes()[*state_];
    if (!node.clip) return;
    pose_.Apply(*transform(), *node.clip, node.clipIndex, node.clip->ClipTime(time_, node.loop));
}

}  // namespace engine
