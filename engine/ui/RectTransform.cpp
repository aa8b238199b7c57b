/*
 * Keeps the anchored position in the base node's local position, not in a field of its own.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Canvas.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform);

void RectTransform::SetAnchoredPosition(Vector2 position) {
    SetLocalPosition({position.x, position.y, localPosition().z});
}

Rect RectTransform::CanvasRect() const {
    return Canvas::CanvasRect(*this);
}

void RectTransform::Reflect(FieldVisitor& visitor) {
    Transform::Reflect(visitor);
    Vector2 anchored = anchoredPosition();
    visitor.Field("anchoredPosition", anchored);
    // Written back only when the visitor changed it; otherwise the localPosition just handled by
    // the base stands.
    if (anchored != anchoredPosition()) SetAnchoredPosition(anchored);
    visitor.Field("sizeDelta", sizeDelta_);
}

}  // namespace engine
