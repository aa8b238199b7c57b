/*
 * Builds each tween the same way: read the start value now, capture it by value in a lambda, and
 * hand that to the TweenSystem of the target's world. The target must therefore already belong to
 * a game object in a world.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

TweenSystem& SystemOf(Transform& target) {
    return target.gameObject()->world().GetSystem<TweenSystem>();
}

}  // namespace

Tween Tweens::Move(Transform& target, const Vector3& worldPosition, float seconds) {
    const Vector3 start = target.position();
    return SystemOf(target).Start(target, seconds, [start, worldPosition](Transform& t, float e) {
        // The last step assigns the target itself, so rounding in the mix cannot leave the node
        // slightly off.
        t.SetPosition(e >= 1 ? worldPosition : glm::mix(start, worldPosition, e));
    });
}

Tween Tweens::MoveAxis(Transform& target, int axis, float worldValue, float seconds) {
    // Keeps the index valid for the vector: an axis of 5 becomes 2, which is z.
    axis = std::clamp(axis, 0, 2);
    const float start = target.position()[axis];
    return SystemOf(target).Start(
        target, seconds, [axis, start, worldValue](Transform& t, float e) {
            // Read afresh at each step, so other code can move the remaining two axes meanwhile.
            Vector3 position = t.position();
            position[axis] = e >= 1 ? worldValue : start + (worldValue - start) * e;
            t.SetPosition(position);
        });
}

Tween Tweens::LocalRotate(Transform& target, const Vector3& localEulerDegrees, float seconds) {
    const Vector3 start = target.localEulerAngles();
    // From 350 to 10 degrees the turn is 20, not -340, so the last step writes 370, the same
    // direction as 10.
    const Vector3 turn(DeltaAngle(start.x, localEulerDegrees.x),
                       DeltaAngle(start.y, localEulerDegrees.y),
                       DeltaAngle(start.z, localEulerDegrees.z));
    return SystemOf(target).Start(target, seconds, [start, turn](Transform& t, float e) {
        t.SetLocalEulerAngles(start + turn * e);
    });
}

Tween Tweens::LocalMoveYRelative(Transform& target, float dy, float seconds) {
    const float start = target.localPosition().y;
    return SystemOf(target).Start(target, seconds, [start, dy](Transform& t, float e) {
        Vector3 local = t.localPosition();
        local.y = start + dy * e;
        t.SetLocalPosition(local);
    });
}

}  // namespace engine
