/*
 * Turns pointer movement in screen pixels into content movement in the parent's local units, and
 * works out the area that nested scroll views leave visible.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollRect);

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!horizontal || !content) return;
    const Transform* parent = content->parent();
    const float parentScale = parent ? Canvas::CanvasScale(*parent).x : 1.0f;
    // With a scale factor of 0.5 and a parent scale of 4 this is 2, so a 10 pixel drag moves the
    // content 5 units.
    const float pixelsPerUnit = Canvas::ScaleFactor() * parentScale;
    if (pixelsPerUnit == 0) return;
    Vector2 position = content->anchoredPosition();
    position.x += data.delta.x / pixelsPerUnit;
    content->SetAnchoredPosition(position);
}

std::optional<Rect> ScrollRect::ClipAbove(const Transform& node) {
    std::optional<Rect> clip;
    for (const Transform* above = node.parent(); above; above = above->parent()) {
        if (!above->gameObject()->GetComponent<ScrollRect>()) continue;
        const Rect view = Canvas::ScreenRect(*above);
        // Views that do not overlap give a min above the max, and Rect::Contains is then false for
        // every point.
        clip = clip ? Rect{glm::max(clip->min, view.min), glm::min(clip->max, view.max)} : view;
    }
    return clip;
}

void ScrollRect::Reflect(FieldVisitor& visitor) {
    visitor.Field("content", content);
    visitor.Field("horizontal", horizontal);
}

}  // namespace engine
