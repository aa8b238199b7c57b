/*
 * Works out the message's rectangle in canvas units, tries it below the asking button, and falls
 * back to the place above. The result is converted to the parent's local space only at the end.
 */
#include "ui/MessageSpot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    // Strict comparisons: rectangles that merely share an edge do not overlap.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// No shown button beside the asker (its siblings) lies under the rectangle.
bool ClearOfNeighbours(const engine::Rect& spot, const engine::GameObject& asker) {
    const engine::Transform* parent = asker.transform()->parent();
    if (!parent) return true;
    for (const engine::Transform* sibling : parent->children()) {
        const engine::GameObject& other = *sibling->gameObject();
        if (&other == &asker || !other.activeInHierarchy() || !other.GetComponent<engine::Button>())
            continue;
        if (Overlaps(spot, engine::Canvas::CanvasRect(*sibling))) return false;
    }
    return true;
}

}  // namespace

void MessageSpot::PlaceBeside(engine::GameObject& message, const engine::GameObject& asker) {
    auto* node = dynamic_cast<engine::RectTransform*>(message.transform());
    const engine::Transform* parent = node ? node->parent() : nullptr;
    // A message without a RectTransform or a parent stays where it is.
    if (!parent) return;
    const engine::Rect button = engine::Canvas::CanvasRect(*asker.transform());
    const engine::Vector2 size = engine::Canvas::CanvasRect(*node).size();
    const float half = engine::Canvas::kReferenceWidth / 2 - kSideMargin;
    // Limits the centre by half the message's width, so its edges, not just its centre, respect
    // the margin.
    const float x = std::clamp(button.center().x, -half + size.x / 2, half - size.x / 2);
    engine::Rect spot = engine::Rect::FromCenter({x, button.min.y - kGap - size.y / 2}, size);
    // With button.min.y = -700 and a height of 100, the spot spans -708 to -808, past -800, so it
    // goes above. That second place is not tested against neighbours.
    if (spot.min.y < kBannerTop || !ClearOfNeighbours(spot, asker))
        spot = engine::Rect::FromCenter({x, button.max.y + kGap + size.y / 2}, size);
    // From canvas units to the parent's local space, where the anchored position lives.
    const engine::Vector2 origin = engine::Canvas::CanvasRect(*parent).center();
    const engine::Vector2 scale = engine::Canvas::CanvasScale(*parent);
    node->SetAnchoredPosition((spot.center() - origin) / scale);
}
