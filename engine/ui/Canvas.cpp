/*
 * Converts between three spaces: a node's local units, canvas units and screen pixels. CanvasRoot
 * picks the node to measure from, FrameOf composes positions and scales below it, and the public
 * methods add the node's size or the screen mapping. Nothing is cached, so results follow the
 * current hierarchy and screen size.
 */
#include "engine/ui/Canvas.h"

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas);

namespace {

const Transform* CanvasRoot(const Transform& node) {
    const Transform* topCanvas = nullptr;
    const Transform* top = &node;
    for (const Transform* n = &node; n; n = n->parent()) {
        // The walk goes on past the first canvas found, so with nested canvases the outermost one
        // wins.
        if (n->gameObject()->GetComponent<Canvas>()) topCanvas = n;
        top = n;
    }
    return topCanvas ? topCanvas : top;
}

// Where a node's local origin lies in canvas space, and how big its local unit is.
struct Frame {
    Vector2 origin{0, 0};
    Vector2 scale{1, 1};
};

Frame FrameOf(const Transform& node, const Transform* root) {
    std::vector<const Transform*> chain;
    for (const Transform* n = &node; n != root; n = n->parent()) chain.push_back(n);
    Frame frame;
    // Walks from the root's child down to the node, since each position counts in its parent's
    // units. A parent at x 100 with scale 2 and a child at x 10 give 100 + 2 * 10 = 120. For the
    // root itself the chain is empty and the frame stays at origin 0, scale 1.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        frame.origin += frame.scale * Vector2((*it)->localPosition());
        frame.scale *= Vector2((*it)->localScale());
    }
    return frame;
}

Vector2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

}  // namespace

float Canvas::ScaleFactor() {
    return Screen::width() > 0 ? static_cast<float>(Screen::width()) / kReferenceWidth : 1.0f;
}

Rect Canvas::CanvasRect(const Transform& node) {
    const Transform* root = CanvasRoot(node);
    // On a 540 x 1200 screen the factor is 0.5, so the root measures 1080 x 2400 units.
    if (&node == root) return Rect::FromCenter({0, 0}, ScreenSize() / ScaleFactor());
    const Frame frame = FrameOf(node, root);
    const auto* rect = dynamic_cast<const RectTransform*>(&node);
    return Rect::FromCenter(frame.origin, rect ? rect->sizeDelta() * frame.scale : Vector2(0));
}

Vector2 Canvas::CanvasScale(const Transform& node) {
    return FrameOf(node, CanvasRoot(node)).scale;
}

Rect Canvas::ScreenRect(const Transform& node) {
    const Rect canvas = CanvasRect(node);
    return {CanvasToScreen(canvas.min), CanvasToScreen(canvas.max)};
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) {
    // With that 540-pixel width, canvas x 100 maps to 100 * 0.5 + 270 = 320.
    return canvasPoint * ScaleFactor() + ScreenSize() * 0.5f;
}

Vector2 Canvas::ScreenToCanvas(Vector2 screenPoint) {
    return (screenPoint - ScreenSize() * 0.5f) / ScaleFactor();
}

void Canvas::PlaceAtScreenPoint(Transform& node, Vector2 screenPoint) {
    const Vector2 unit = node.parent() ? CanvasScale(*node.parent()) : Vector2(1);
    // A parent scaled to zero on either axis has no local shift that would move the node, and the
    // division below would fail.
    if (unit.x == 0 || unit.y == 0) return;
    const Vector2 shift = (ScreenToCanvas(screenPoint) - CanvasRect(node).center()) / unit;
    node.SetLocalPosition(node.localPosition() + Vector3(shift, 0));
}

void Canvas::Reflect(FieldVisitor& visitor) {
    visitor.Field("sortingOrder", sortingOrder);
}

}  // namespace engine
