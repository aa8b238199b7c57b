/*
 * Walks the hierarchy depth first, handing the canvas, clip and tint down by value, so what one
 * object changes reaches its descendants but not its siblings. Visit appends each widget with its
 * canvas's sortingOrder; Collect then sorts by that number and drops it.
 */
#include "engine/render/frame/CanvasDrawList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModelView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

struct Ordered {
    int sortingOrder;
    CanvasDrawList::Item item;
};

// No clip means no limit yet. Rects that do not meet give a min beyond the max: x 0..10 with
// 20..30 yields 20..10.
std::optional<Rect> Intersect(const std::optional<Rect>& clip, const Rect& rect) {
    if (!clip) return rect;
    return Rect{glm::max(clip->min, rect.min), glm::min(clip->max, rect.max)};
}

bool IsWidget(const Component& c) {
    return dynamic_cast<const Image*>(&c) || dynamic_cast<const Text*>(&c) ||
           dynamic_cast<const ModelView*>(&c);
}

// The tint an object hands down to itself and its children.
Color TintOf(const GameObject& object, Color tint) {
    // Factors multiply down the tree: a group of alpha 0.5 inside another of 0.5 leaves 0.25.
    for (const auto& c : object.components()) {
        if (!c->IsEnabled()) continue;
        if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get())) tint.a *= group->alpha;
        if (const auto* selectable = dynamic_cast<const Selectable*>(c.get());
            selectable && !selectable->interactable)
            tint = tint * Selectable::kDisabledTint;
    }
    return tint;
}

void Visit(const Transform& node, const Canvas* canvas, std::optional<Rect> clip, Color tint,
           std::vector<Ordered>& out) {
    const GameObject& object = *node.gameObject();
    if (!object.activeSelf() || object.destroyed()) return;
    if (const Canvas* own = object.GetComponent<Canvas>()) {
        // Ends the whole branch, so an enabled canvas nested below a disabled one is not drawn
        // either.
        if (!own->IsEnabled()) return;
        canvas = own;
    }
    // Above the outermost canvas nothing is drawn and no tint is gathered, so a CanvasGroup up
    // there has no effect.
    if (canvas) {
        tint = TintOf(object, tint);
        for (const auto& c : object.components())
            if (c->IsEnabled() && IsWidget(*c))
                out.push_back({canvas->sortingOrder, {c.get(), clip, tint}});
        // Narrowed only after the object's own widgets are listed: a scroll view's background is
        // cut by the views above it, its children by this one too.
        if (object.GetComponent<ScrollRect>()) clip = Intersect(clip, Canvas::ScreenRect(node));
    }
    for (const Transform* child : node.children()) Visit(*child, canvas, clip, tint, out);
}

}  // namespace

std::vector<CanvasDrawList::Item> CanvasDrawList::Collect(const World& world) {
    std::vector<Ordered> ordered;
    for (const GameObject* root : world.RootObjects())
        Visit(*root->transform(), nullptr, std::nullopt, Color{}, ordered);
    // Must be stable: widgets of equal order have only their place in the list to keep a parent
    // before its children.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Ordered& a, const Ordered& b) {
        return a.sortingOrder < b.sortingOrder;
    });
    std::vector<Item> items;
    items.reserve(ordered.size());
    for (const Ordered& o : ordered) items.push_back(o.item);
    return items;
}

}  // namespace engine
