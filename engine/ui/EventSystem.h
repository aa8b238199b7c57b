#pragma once
// Pointer events for widgets, run once per frame before Update (World::GetSystem
// creates it when the first graphic is enabled).
//
// Hit testing: among the registered graphics that are raycast targets, enabled, on
// active objects, under canvases that are all enabled, whose screen rectangle holds
// the point and, below a scroll view, whose part of it that the view shows holds the
// point (ScrollRect::ClipAbove), the topmost wins: the higher sortingOrder of its nearest canvas
// first, then the later in hierarchy order (a child is drawn after its parent, a later sibling
// after an earlier one).
//
// Who receives: the hit object rarely does the work itself, so events bubble up to
// the nearest object (the hit one included) that carries an enabled component other
// than its node, its graphics, its canvas or a scroll view: a Button, an EventTrigger
// or a game behaviour. Every enabled component of that object gets the hook.
// - press: OnPointerDown;
// - release: OnPointerUp to what was pressed, then OnPointerClick if the release
//   finds the same receiver (a click is a press and a release on the same widget);
// - drag: the nearest scroll view object from the hit upward is the drag receiver.
//   Once the pointer has moved more than kDragThreshold pixels from the press, it gets
//   OnBeginDrag, then OnDrag on every move, then OnEndDrag at the release. A drag
//   ends the press early (OnPointerUp at once) and cancels the click.
// Receivers are held by Ref: one destroyed or deactivated mid-gesture gets nothing.
//
// Keys (KeyShortcut) press and release a widget the same way, each key on its own,
// beside the pointer; key events of a frame come after its pointer events.
#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SystemOrder.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;
class KeyShortcut;

class EventSystem : public WorldSystem {
  public:
    static constexpr int kOrder = SystemOrder::kUiEvents;
    static constexpr float kDragThreshold = 10;  // screen pixels

    void PointerEvents() override;
    void Forget(Component& component) override;

    // Called by Graphic when it is enabled and disabled.
    void Register(Graphic& graphic);
    void Unregister(Graphic& graphic);
    // Called by KeyShortcut when it is enabled and disabled.
    void Register(KeyShortcut& shortcut);
    void Unregister(KeyShortcut& shortcut);

    // The object of the topmost hit graphic at a screen point (pixels, origin bottom
    // left), or null. May be called at any time.
    GameObject* Raycast(Vector2 screenPoint) const;
    // Active, under at least one canvas, and every canvas above it enabled.
    static bool IsShown(const GameObject& object);
    // Why a pointer at a widget's centre would not reach it.
    enum class Miss { None, Inactive, NotUi, NoCanvas, Covered, Nothing };
    struct CentreHit {
        Vector2 centre{0, 0};  // of the widget's screen rectangle
        Miss miss = Miss::None;
        const GameObject* cover = nullptr;  // what the hit lands on instead (Covered)
        bool hits() const { return miss == Miss::None; }
    };
    // Where a pointer presses a widget as a player would: the centre of its screen
    // rectangle, when the widget is an active UI widget, shown, and a hit there lands
    // on it or on one of its descendants (nothing covers it). Asks the widget's world.
    static CentreHit HitCentre(const GameObject& widget);
    bool IsHittable(const GameObject& widget) const { return Aim(widget).hits(); }
    bool dragging() const { return dragging_; }

  private:
    // The checks that need no hit test: the widget is placed on a shown canvas.
    static CentreHit Placed(const GameObject& widget);
    CentreHit Aim(const GameObject& widget) const;
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    PointerEventData EventAt(Vector2 position) const;
    // The one drawn on top among shown objects, or null.
    static GameObject* Topmost(const std::vector<GameObject*>& shown);
    void KeyEvents();
    // The topmost hittable widget bound to the key, or null.
    GameObject* ShortcutFor(KeyCode key) const;

    std::vector<Graphic*> graphics_;
    std::vector<KeyShortcut*> shortcuts_;
    struct KeyPress {
        Ref<GameObject> widget;
        Ref<GameObject> receiver;
    };
    std::array<KeyPress, 3> keyPresses_;  // by KeyCode
    Ref<GameObject> pressed_;
    Ref<GameObject> dragReceiver_;
    Vector2 pressPosition_{0, 0};
    Vector2 lastDragPosition_{0, 0};
    bool pointerDown_ = false;
    bool dragging_ = false;
};

}  // namespace engine
