#pragma once
// Plays an AnimatorController on its object: one layer, one current state, bool
// parameters and a playback speed. The AnimatorSystem updates every enabled Animator
// once per frame, after Update and the timed sequences, by the scaled frame time, so
// a time scale of 0 (or speed 0) stands it still.
//
// One update, in order: a Play requested since the last update enters its state at
// normalized time 0 and ends the update; otherwise the state's clock advances by
// delta × speed × the state's speed, then the first transition that may be taken is
// taken (at most one per update; the new state starts at 0); then the nodes below
// are posed from the clip. Discrete changes (Play, condition-only transitions) still
// happen in an update of zero length; time-based ones need the clock to move.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/NameHash.h"
#include "engine/anim/PoseApplier.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
  public:
    float speed = 1;  // playback speed, >= 0; 0 freezes the state's clock and the pose

    // Shared with the resource cache and read-only while played. Setting one starts it
    // from its default state with default parameters and drops a pending Play.
    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    void SetController(std::shared_ptr<AnimatorController> controller);
    const AnimatorController* runtimeAnimatorController() const { return controller_.get(); }

    // Enters the state (short name or "<layer>.<name>") at the next update; until
    // then the current state is unchanged. An unknown name is logged and ignored.
    void Play(std::string_view stateName);

    // Layer 0 only; any other layer, or no controller, gives an all-zero snapshot.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    static int StringToHash(std::string_view name) { return NameHash(name); }

    // Unknown parameters are logged and ignored (GetBool then gives false).
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // Length in seconds of the controller's clip of that name.
    std::optional<float> GetClipLength(std::string_view clipName) const;

    void Reflect(FieldVisitor& v) override;
    // Enabling (again) restarts from the default state with default parameters, as a
    // freshly shown object should; a pending Play survives it.
    void OnEnable() override;
    void OnDisable() override;

    // One update of `deltaTime` scaled seconds; called by the AnimatorSystem. Without
    // applyPose the clip's node curves are left for a later update that poses.
    void Advance(float deltaTime, bool applyPose = true);

  private:
    void ResetPlayback();
    void Enter(size_t state);
    float NormalizedTime() const;
    const AnimatorGraph::Link* TakenLink() const;
    bool Holds(const AnimatorGraph::Link& link) const;
    void ApplyPose();

    std::shared_ptr<AnimatorController> controller_;
    AnimatorGraph graph_;
    PoseApplier pose_;
    std::vector<bool> parameters_;
    std::optional<size_t> state_;
    std::optional<size_t> pending_;
    float time_ = 0;  // seconds of clip time played in the current state
    bool poseDirty_ = false;
};

}  // namespace engine
