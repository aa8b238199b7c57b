#pragma once
// A canvas: the root of a tree of widgets, or a nested canvas that gives its subtree
// its own draw order.
//
// Canvas space is the local space of the topmost canvas node of a widget's chain,
// in reference pixels with the origin at the canvas centre, y up. The canvas itself
// is not moved or scaled by its own node. It maps to the screen by matching the
// width: one canvas unit is Screen::width() / 1080 pixels and the canvas centre is
// the screen centre. On the default 1080 × 1920 screen that is 1:1; on a taller
// screen the extra height is free space above and below the reference area.
// Nodes above the topmost canvas are ignored; a chain without any canvas measures
// from its hierarchy root (such widgets are never shown or hit).
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/Rect.h"

namespace engine {

class Transform;

class Canvas : public Component {
  public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    // Higher is drawn above and hit first. A nested canvas uses its own order.
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    static float ScaleFactor();
    // A node's rectangle in canvas units; a plain node has zero size. The topmost
    // canvas node covers the whole screen.
    static Rect CanvasRect(const Transform& node);
    // Canvas units per unit of the node's local space (the node's and its parents'
    // local scales, up to the canvas).
    static Vector2 CanvasScale(const Transform& node);
    // A node's rectangle in screen pixels, origin bottom left.
    static Rect ScreenRect(const Transform& node);
    static Vector2 CanvasToScreen(Vector2 canvasPoint);
    static Vector2 ScreenToCanvas(Vector2 screenPoint);
    // Moves the node so that its rectangle's centre lies at a screen pixel (origin
    // bottom left), e.g. a label over a projected 3D point. Its size is unchanged.
    static void PlaceAtScreenPoint(Transform& node, Vector2 screenPoint);

    void Reflect(FieldVisitor& visitor) override;
};

}  // namespace engine
