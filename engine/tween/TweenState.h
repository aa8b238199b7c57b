#pragma once
// What a running tween is, shared between its TweenSystem (the owner) and the Tween
// handles given to callers (which only observe it).
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace engine {

struct TweenState {
    Ref<Transform> target;
    float duration = 0;  // scaled seconds
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    // Writes the value for eased progress 0..1 (1 is the exact end value).
    std::function<void(Transform&, float)> apply;
    std::function<void()> onComplete;
    bool finished = false;  // completed, killed or dropped
};

}  // namespace engine
