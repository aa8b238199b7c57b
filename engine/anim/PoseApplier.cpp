/*
 * Evaluates a clip's curves at a given time and writes the values into transforms. Apply fetches
 * the clip's targets, looked up on its first pose and cached by clip number, then walks targets
 * and curves side by side. Reset must come first with the clip count: until then no index is in
 * range and Apply does nothing.
 */
#include "engine/anim/PoseApplier.h"

namespace engine {

void PoseApplier::Reset(size_t clipCount) {
    targets_.assign(clipCount, std::nullopt);
}

const std::vector<PoseApplier::Target>& PoseApplier::TargetsOf(Transform& root,
                                                               const AnimationClip& clip,
                                                               size_t index) {
    auto& slot = targets_[index];
    if (slot) return *slot;
    // The filled slot marks the clip as looked up even if no node was found, so failed searches
    // are not repeated until Reset.
    slot.emplace();
    for (const AnimationClip::Curve& curve : clip.curves) {
        Target target;
        const auto property = AnimationClip::ParseProperty(curve.property);
        if (property && !curve.keys.empty()) {
            target.node = curve.path.empty() ? &root : root.Find(curve.path);
            target.property = *property;
        }
        // Pushed even when the curve cannot be driven, so that targets[i] stays paired with
        // clip.curves[i].
        slot->push_back(target);
    }
    return *slot;
}

void PoseApplier::Apply(Transform& root, const AnimationClip& clip, size_t index, float time) {
    if (index >= targets_.size()) return;
    const auto& targets = TargetsOf(root, clip, index);
    for (size_t i = 0; i < targets.size(); ++i) {
        Transform* node = targets[i].node.get();
        if (!node) continue;
        const Vector3 value = clip.curves[i].Evaluate(time);
        switch (targets[i].property) {
            case AnimationClip::Property::LocalPosition:
                node->SetLocalPosition(value);
                break;
            case AnimationClip::Property::LocalEulerAngles:
                node->SetLocalEulerAngles(value);
                break;
            case AnimationClip::Property::LocalScale:
                node->SetLocalScale(value);
                break;
        }
    }
}

}  // namespace engine
