#include "engine/ui/ScrollRect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollRect);

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!horizontal || !content) return;
    const Transform* parent = content->parent();
    const float parentScale = parent ? Canvas::CanvasScale(*parent).x : 1.0f;
    const float pixelsPerUnit = Canvas::ScaleFactor() * parentScale;
    if (pixelsPerUnit == 0) return;
    Vector2 position = content->anchoredPosition();
    position.x += data.delta.x / pixelsPerUnit;
    content->SetAnchoredPosition(position);
}

void ScrollRect::Reflect(FieldVisitor& visitor) {
    visitor.Field("content", content);
    visitor.Field("horizontal", horizontal);
}

}  // namespace engine
