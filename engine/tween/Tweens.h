#pragma once
// Tweens of a node's position and rotation, started on the TweenSystem of the node's
// world. Each captures its start value now, eases out (quadratically) by default, and
// lands exactly on its end value. Call from the main thread at any time.
#include "engine/core/MathTypes.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

class Tweens {
  public:
    // World position to `worldPosition` over `seconds` of scaled time.
    static Tween Move(Transform& target, const Vector3& worldPosition, float seconds);
    // One world axis (0/1/2 = x/y/z) to `worldValue`; the other two are left as they are
    // at every step.
    static Tween MoveAxis(Transform& target, int axis, float worldValue, float seconds);
    // Local Euler angles (degrees) to `localEulerDegrees`, each angle the shortest way.
    static Tween LocalRotate(Transform& target, const Vector3& localEulerDegrees, float seconds);
    // Local y by `dy` from where it is now; x and z are left as they are.
    static Tween LocalMoveYRelative(Transform& target, float dy, float seconds);
};

}  // namespace engine
