/*
 * Keeps each node's placement relative to its parent and works out world values on demand by
 * recursing up to the root. Nothing is cached, so moving a parent needs no update of its children,
 * but each world read costs a walk up the chain. The world setters convert back through the
 * parent's current placement.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"

namespace engine {

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& worldPosition) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& worldRotation) {
    // Takes the parent's turn off the left, matching the product in rotation(). Normalizing stops
    // rounding errors from building up over repeated calls.
    localRotation_ =
        parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRotation) : worldRotation;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // Scale, then rotation, then offset: at position (5, 0, 0), turned 90 about y with scale 2,
    // the local point (1, 0, 0) becomes (5, 0, -2).
    return position() + rotation() * (lossyScale() * local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 scale = lossyScale();
    const Vector3 unrotated = glm::inverse(rotation()) * (world - position());
    // An axis with zero scale has no inverse, so its coordinate is given as 0.
    return {scale.x != 0 ? unrotated.x / scale.x : 0, scale.y != 0 ? unrotated.y / scale.y : 0,
            scale.z != 0 ? unrotated.z / scale.z : 0};
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    // Read before the relink, since all three are computed through parent_.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // A world scale of 2 under a parent scaled 4 gives a local 0.5.
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1);
        localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z};
    }
    // Comes last because the new parent may switch this subtree on or off, and the hooks this runs
    // should see the final placement.
    gameObject()->world().OnHierarchyActivated(*gameObject());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skips empty steps, so "a//b" equals "a/b".
        if (step.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : node->children_)
            if (!child->gameObject()->destroyed() && child->gameObject()->name() == step) {
                // The first living match is final: a later sibling of the same name is not tried
                // if the rest of the path fails.
                next = child;
                break;
            }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<Transform*>(node);
}

Transform* Transform::root() {
    Transform* node = this;
    while (node->parent_) node = node->parent_;
    return node;
}

// A node counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* node = this; node; node = node->parent_)
        if (node == ancestor) return true;
    return false;
}

void Transform::Reflect(FieldVisitor& visitor) {
    visitor.Field("localPosition", localPosition_);
    Vector3 angles = localEulerAngles();
    const Vector3 before = angles;
    visitor.Field("localEulerAngles", angles);
    // Written back only on a change, as a round trip through Euler angles could alter an untouched
    // quaternion.
    if (angles != before) SetLocalEulerAngles(angles);
    visitor.Field("localScale", localScale_);
}

}  // namespace engine
