#pragma once
// The node of a UI object; create it in place of the plain node with
// World::CreateGameObjectWith(name, std::make_unique<RectTransform>(), parent).
// Anchors and pivot are fixed at the centre: the anchored position is the local
// position's x and y, from the centre of the parent's rectangle to the centre of this
// one, and sizeDelta is the full size. Both are in the parent's local units, which are
// reference-canvas pixels (1080 × 1920) multiplied by the parents' local scales.
// Rotation is ignored by the UI: rectangles stay axis-aligned.
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform : public Transform {
  public:
    Vector2 anchoredPosition() const { return Vector2(localPosition()); }
    // Keeps the local z.
    void SetAnchoredPosition(Vector2 position);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size) { sizeDelta_ = size; }

    // This rectangle in canvas units (see Canvas); own and parents' scales applied.
    Rect CanvasRect() const;

    // "anchoredPosition", when given, wins over the x and y of "localPosition".
    void Reflect(FieldVisitor& visitor) override;

  private:
    Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
