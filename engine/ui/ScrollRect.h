#pragma once
// A scroll view: while the pointer drags inside it, the content follows the pointer
// horizontally, one screen pixel for one pixel, counted from the press (the drag
// threshold's movement is not lost). No inertia and no clamping: whoever owns the
// content (a snapping carousel) places it after the drag ends. Whatever lies below a
// scroll view is seen and hit only inside the scroll view's rectangle.
//
// Drag notifications reach the listeners below and, through the EventSystem, the
// OnBeginDrag / OnDrag / OnEndDrag hooks of every component on this object.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component {
  public:
    Ref<RectTransform> content;
    bool horizontal = true;
    UIEvent<PointerEventData&> onBeginDrag;
    UIEvent<PointerEventData&> onEndDrag;

    void OnBeginDrag(PointerEventData& data) override { onBeginDrag.Invoke(data); }
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override { onEndDrag.Invoke(data); }

    void Reflect(FieldVisitor& visitor) override;

    // Screen pixels outside which `node` is cut away: the rectangles of the scroll views
    // above it (not its own), intersected; none when no scroll view is above it.
    static std::optional<Rect> ClipAbove(const Transform& node);
};

}  // namespace engine
