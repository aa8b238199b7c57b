#pragma once
// Writes a clip's curves into the nodes below an animator's node. The nodes of each
// clip are looked up by path the first time the clip is posed, then kept as Refs;
// a curve whose node is missing, destroyed or whose property is unknown is skipped.
#include <optional>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class PoseApplier {
  public:
    // Forgets every lookup; clips are then numbered 0..clipCount-1.
    void Reset(size_t clipCount);
    // Poses from clip number `index` at `time` seconds into it.
    void Apply(Transform& root, const AnimationClip& clip, size_t index, float time);

  private:
    struct Target {
        Ref<Transform> node;
        AnimationClip::Property property = AnimationClip::Property::LocalEulerAngles;
    };
    const std::vector<Target>& TargetsOf(Transform& root, const AnimationClip& clip, size_t index);

    std::vector<std::optional<std::vector<Target>>> targets_;
};

}  // namespace engine
