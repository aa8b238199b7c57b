/*
 * Turns the mouse button and a few keys into pointer hooks on components. Enabled graphics under a
 * screen point are narrowed to the topmost one, and from there the search climbs to the node that
 * receives the press and, separately, to the scroll area that receives drags. Both are remembered
 * from press to release, so the three pointer steps share that state and run in press, move,
 * release order. Keys take a parallel path that aims at the centre of a bound widget. HitCentre
 * runs the same hit test as a query, without sending anything.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteCycle.h"

namespace engine {
namespace {

using Hook = void (Component::*)(PointerEventData&);

// The enabled canvas nearest to an object, when it is shown at all.
const Canvas* ShowingCanvas(const GameObject& object) {
    if (!object.activeInHierarchy()) return nullptr;
    const Canvas* nearest = nullptr;
    for (const Transform* node = object.transform(); node; node = node->parent()) {
        const auto* canvas = node->gameObject()->GetComponent<Canvas>();
        if (!canvas) continue;
        // The walk goes on to the root even after the nearest canvas is found, because a disabled
        // canvas anywhere above hides the object.
        if (!canvas->IsEnabled()) return nullptr;
        if (!nearest) nearest = canvas;
    }
    return nearest;
}

// Components that do not make their node a receiver. An enabled component of any other type does,
// so a new purely visual or helper component has to be listed here or it will swallow clicks meant
// for a parent.
bool IsPassive(const Component& c) {
    return dynamic_cast<const Transform*>(&c) || dynamic_cast<const Graphic*>(&c) ||
           dynamic_cast<const Canvas*>(&c) || dynamic_cast<const ScrollRect*>(&c) ||
           dynamic_cast<const KeyShortcut*>(&c) || dynamic_cast<const CanvasGroup*>(&c) ||
           dynamic_cast<const SpriteCycle*>(&c);
}

// The nearest node, from the hit upwards, with an enabled component that is not passive: a hit on
// a label inside a button yields the button's node.
GameObject* PointerReceiverFrom(GameObject* hit) {
    for (Transform* node = hit ? hit->transform() : nullptr; node; node = node->parent())
        for (const auto& c : node->gameObject()->components())
            if (c->IsActiveAndEnabled() && !IsPassive(*c)) return node->gameObject();
    return nullptr;
}

// Searched apart from the pointer receiver, so a press on a button inside a scroll area can still
// become a scroll.
GameObject* DragReceiverFrom(GameObject* hit) {
    for (Transform* node = hit ? hit->transform() : nullptr; node; node = node->parent())
        if (const auto* scroll = node->gameObject()->GetComponent<ScrollRect>();
            scroll && scroll->IsActiveAndEnabled())
            return node->gameObject();
    return nullptr;
}

// A hook may destroy, deactivate or add components: call a snapshot, rechecking each.
void Deliver(const Ref<GameObject>& receiver, Hook hook, PointerEventData data) {
    if (!receiver) return;
    std::vector<Ref<Component>> targets;
    for (const auto& c : receiver->components()) targets.emplace_back(c.get());
    for (const Ref<Component>& target : targets)
        if (target && target->IsActiveAndEnabled()) (target.get()->*hook)(data);
}

// Sibling indices from the root (the root's index among the world's roots): a
// later path in lexicographic order is drawn later.
std::vector<int> HierarchyPath(const Transform& node, const std::vector<GameObject*>& roots) {
    // Collected from the node upwards, then reversed. The second child of the first child of the
    // third root gives {2, 0, 1}; its parent's {2, 0} is a prefix and so ranks lower, which puts
    // children above their parents.
    std::vector<int> path;
    const Transform* n = &node;
    for (; n->parent(); n = n->parent()) path.push_back(n->GetSiblingIndex());
    const auto root = std::find(roots.begin(), roots.end(), n->gameObject());
    path.push_back(static_cast<int>(root - roots.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

// What decides which of two shown objects is drawn on top: the nearest canvas's
// order, then hierarchy order.
std::tuple<int, std::vector<int>> DrawRank(const GameObject& object,
                                           const std::vector<GameObject*>& roots) {
    // The object must be shown, since the canvas is dereferenced unchecked.
    return {ShowingCanvas(object)->sortingOrder, HierarchyPath(*object.transform(), roots)};
}

constexpr KeyCode kKeys[] = {KeyCode::Space, KeyCode::UpArrow, KeyCode::Escape};

}  // namespace

void EventSystem::Register(Graphic& graphic) {
    if (std::find(graphics_.begin(), graphics_.end(), &graphic) == graphics_.end())
        graphics_.push_back(&graphic);
}

void EventSystem::Unregister(Graphic& graphic) {
    std::erase(graphics_, &graphic);
}

void EventSystem::Register(KeyShortcut& shortcut) {
    if (std::find(shortcuts_.begin(), shortcuts_.end(), &shortcut) == shortcuts_.end())
        shortcuts_.push_back(&shortcut);
}

void EventSystem::Unregister(KeyShortcut& shortcut) {
    std::erase(shortcuts_, &shortcut);
}

// Drops the component from both lists by address, whichever of them holds it; the lists keep raw
// pointers.
void EventSystem::Forget(Component& component) {
    std::erase_if(graphics_, [&](const Graphic* g) { return g == &component; });
    std::erase_if(shortcuts_, [&](const KeyShortcut* k) { return k == &component; });
}

bool EventSystem::IsShown(const GameObject& object) {
    return ShowingCanvas(object) != nullptr;
}

GameObject* EventSystem::Raycast(Vector2 screenPoint) const {
    std::vector<GameObject*> hits;
    for (const Graphic* g : graphics_) {
        if (!g->raycastTarget || !g->IsActiveAndEnabled()) continue;
        if (!ShowingCanvas(*g->gameObject()) ||
            !Canvas::ScreenRect(*g->transform()).Contains(screenPoint))
            continue;
        // Without a clip the whole rectangle can be hit; with one, parts scrolled out of view
        // cannot.
        const std::optional<Rect> clip = ScrollRect::ClipAbove(*g->transform());
        if (!clip || clip->Contains(screenPoint)) hits.push_back(g->gameObject());
    }
    return Topmost(hits);
}

GameObject* EventSystem::Topmost(const std::vector<GameObject*>& shown) {
    if (shown.empty()) return nullptr;
    // One root list serves all candidates, so they must belong to the same world.
    const std::vector<GameObject*> roots = shown.front()->world().RootObjects();
    GameObject* top = shown.front();
    auto topRank = DrawRank(*top, roots);
    for (GameObject* object : shown) {
        auto rank = DrawRank(*object, roots);
        // Canvas order is compared first: order 1 with path {0} beats order 0 with path {5, 2}.
        if (topRank < rank) {
            top = object;
            topRank = std::move(rank);
        }
    }
    return top;
}

EventSystem::CentreHit EventSystem::HitCentre(const GameObject& widget) {
    if (const auto* events = widget.world().FindSystem<EventSystem>()) return events->Aim(widget);
    // No graphic was ever enabled in this world: nothing can be hit.
    CentreHit aim = Placed(widget);
    // A widget that already failed placement keeps that more specific reason.
    if (aim.hits()) aim.miss = Miss::Nothing;
    return aim;
}

EventSystem::CentreHit EventSystem::Placed(const GameObject& widget) {
    if (!widget.activeInHierarchy()) return {{0, 0}, Miss::Inactive};
    const auto* rect = dynamic_cast<const RectTransform*>(widget.transform());
    if (!rect) return {{0, 0}, Miss::NotUi};
    const Vector2 centre = Canvas::ScreenRect(*rect).center();
    return {centre, IsShown(widget) ? Miss::None : Miss::NoCanvas};
}

EventSystem::CentreHit EventSystem::Aim(const GameObject& widget) const {
    CentreHit aim = Placed(widget);
    if (!aim.hits()) return aim;
    const GameObject* hit = Raycast(aim.centre);
    if (!hit) {
        aim.miss = Miss::Nothing;
    } else if (!hit->transform()->IsChildOf(widget.transform())) {
        aim.miss = Miss::Covered;
        aim.cover = hit;
    }
    return aim;
}

PointerEventData EventSystem::EventAt(Vector2 position) const {
    // The delta runs from the last drag position: from (100, 100) to (100, 130) it is (0, 30).
    // Callers therefore update lastDragPosition_ only after delivering.
    return {position, pressPosition_, position - lastDragPosition_};
}

void EventSystem::PointerEvents() {
    const Vector2 position = Input::mousePosition();
    // Press, move and release are checked in this order within one frame, so a tap that starts and
    // ends between two frames still clicks.
    if (Input::GetMouseButtonDown(0)) Press(position);
    if (pointerDown_) Move(position);
    if (Input::GetMouseButtonUp(0)) Release(position);
    KeyEvents();
}

void EventSystem::KeyEvents() {
    for (const KeyCode key : kKeys) {
        KeyPress& press = keyPresses_[static_cast<std::size_t>(key)];
        if (Input::GetKeyDown(key)) {
            // Widget and receiver are fixed when the key goes down, so the release goes to the
            // same receiver even if another widget has since taken the shortcut.
            press.widget = ShortcutFor(key);
            press.receiver = PointerReceiverFrom(press.widget.get());
            if (press.widget) {
                const Vector2 centre = Canvas::ScreenRect(*press.widget->transform()).center();
                Deliver(press.receiver, &Component::OnPointerDown, {centre, centre, {0, 0}});
            }
        }
        if (Input::GetKeyUp(key) && press.widget) {
            const Vector2 centre = Canvas::ScreenRect(*press.widget->transform()).center();
            const PointerEventData data{centre, centre, {0, 0}};
            Deliver(press.receiver, &Component::OnPointerUp, data);
            // Checked again after OnPointerUp: a widget hidden or covered while the key was held
            // gets the release but no click.
            if (press.receiver && IsHittable(*press.widget))
                Deliver(press.receiver, &Component::OnPointerClick, data);
            press = {};
        }
    }
}

// Several widgets may share a key; the topmost one that can be hit at this moment wins.
GameObject* EventSystem::ShortcutFor(KeyCode key) const {
    std::vector<GameObject*> bound;
    for (const KeyShortcut* shortcut : shortcuts_)
        if (shortcut->IsActiveAndEnabled() && shortcut->Has(key) &&
            IsHittable(*shortcut->gameObject()))
            bound.push_back(shortcut->gameObject());
    return Topmost(bound);
}

void EventSystem::Press(Vector2 position) {
    GameObject* hit = Raycast(position);
    pointerDown_ = true;
    dragging_ = false;
    // Set before delivery because EventAt reads both; the press event thus carries a zero delta.
    pressPosition_ = lastDragPosition_ = position;
    pressed_ = PointerReceiverFrom(hit);
    dragReceiver_ = DragReceiverFrom(hit);
    Deliver(pressed_, &Component::OnPointerDown, EventAt(position));
}

void EventSystem::Move(Vector2 position) {
    if (!dragging_) {
        // With no scroll area above the hit, a press never becomes a drag, however far the pointer
        // wanders.
        if (!dragReceiver_ || glm::length(position - pressPosition_) <= kDragThreshold) return;
        dragging_ = true;
        Deliver(pressed_, &Component::OnPointerUp, EventAt(position));
        // The pressed widget has had its release, so forgetting it keeps Release from sending a
        // second one or a click after a scroll.
        pressed_ = nullptr;
        Deliver(dragReceiver_, &Component::OnBeginDrag, EventAt(position));
    }
    if (position == lastDragPosition_) return;
    // On the frame a drag starts, lastDragPosition_ is still the press position, so this first
    // step includes the distance covered before the threshold.
    Deliver(dragReceiver_, &Component::OnDrag, EventAt(position));
    lastDragPosition_ = position;
}

void EventSystem::Release(Vector2 position) {
    if (!pointerDown_) return;
    const PointerEventData data = EventAt(position);
    Deliver(pressed_, &Component::OnPointerUp, data);
    // Receivers are compared, not graphics: pressing a button's label and releasing on its icon is
    // a click. pressed_ is tested again because OnPointerUp may have destroyed it.
    if (pressed_ && PointerReceiverFrom(Raycast(position)) == pressed_.get())
        Deliver(pressed_, &Component::OnPointerClick, data);
    if (dragging_) Deliver(dragReceiver_, &Component::OnEndDrag, data);
    pointerDown_ = dragging_ = false;
    pressed_ = dragReceiver_ = nullptr;
}

}  // namespace engine
