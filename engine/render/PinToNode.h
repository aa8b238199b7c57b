#pragma once
// Keeps this node on another one that moves with an animation (a head bone), so that
// what hangs on it (a name label's anchor, a crown) follows the pose, a jump included.
// The target is `path` looked up below this node's parent, else below the parent's
// parent and so on up: the same pin works wherever the node is re-parented under a
// model. When enabled, and each LateUpdate after the animators have posed the frame,
// the node goes to the target's position plus `offset` (world axes, metres), and with
// followRotation also takes the target's rotation, turning the offset with it. No
// target: the node stays where it is.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class Transform;

class PinToNode : public Component {
  public:
    std::string path;
    Vector3 offset{0};
    bool followRotation = false;

    // The node the pin follows now, or null.
    Transform* Target() const;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace engine
