/*
 * Moves the node onto a target that is looked up afresh on each update, so no pointer to it is
 * held between frames and a re-parented node finds its new target by itself.
 */
#include "engine/render/PinToNode.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(PinToNode);

Transform* PinToNode::Target() const {
    if (path.empty()) return nullptr;
    // The nearest ancestor with a match wins: a path found below both the parent and the
    // grandparent resolves below the parent.
    for (const Transform* above = transform()->parent(); above; above = above->parent())
        if (Transform* found = above->Find(path)) return found;
    return nullptr;
}

void PinToNode::OnEnable() {
    LateUpdate();  // shown at once where it belongs, not one frame off
}

void PinToNode::LateUpdate() {
    const Transform* target = Target();
    if (!target) return;
    Transform& node = *transform();
    if (followRotation) {
        node.SetRotation(target->rotation());
        node.SetPosition(target->position() + target->rotation() * offset);
    } else {
        node.SetPosition(target->position() + offset);
    }
}

void PinToNode::Reflect(FieldVisitor& v) {
    v.Field("path", path);
    v.Field("offset", offset);
    v.Field("followRotation", followRotation);
}

}  // namespace engine
