/*
 * Gives the UI tests a small world and a way to act on it. Nodes are built with their
 * RectTransform from the start and placed relative to their parent; input helpers queue an event
 * and run a frame, so its effects can be checked as soon as they return. The screen size is global
 * state, set on construction and put back on destruction.
 */
#pragma once
// A world with one canvas on the default screen, helpers that build widgets, and a
// pointer driven through engine::Input one frame at a time, as the platform does.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

// Writes "<object>.<hook>" for every pointer hook it receives.
class PointerRecorder : public engine::Component {
  public:
    // Keeps a reference, so the log must outlive every hook call; several recorders may share one
    // log to capture their order.
    explicit PointerRecorder(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Note("click"); }
    void OnBeginDrag(engine::PointerEventData&) override { Note("beginDrag"); }
    void OnEndDrag(engine::PointerEventData&) override { Note("endDrag"); }

  private:
    void Note(const char* hook) { log_.push_back(gameObject()->name() + "." + hook); }
    std::vector<std::string>& log_;
};

class UiScene {
  public:
    UiScene() {
        engine::Screen::SetSize(1080, 1920);
        canvas = Canvas("Canvas", 0);
    }
    // A test may have changed the size, and Screen would carry it into the next test.
    ~UiScene() { engine::Screen::SetSize(1080, 1920); }

    // Inside this class and those derived from it, Canvas and Rect name these methods, so the
    // engine types need their full names. The node's size is zero; a root canvas covers the screen
    // all the same.
    engine::GameObject* Canvas(const std::string& name, int sortingOrder,
                               engine::Transform* parent = nullptr) {
        engine::GameObject* object = Node(name, parent, {0, 0}, {0, 0});
        object->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        return object;
    }
    // A rectangle node without a graphic.
    engine::GameObject* Node(const std::string& name, engine::Transform* parent,
                             engine::Vector2 position, engine::Vector2 size) {
        // The transform is handed over at creation, which is what makes the cast in Rect succeed.
        engine::GameObject* object =
            world.CreateGameObjectWith(name, std::make_unique<engine::RectTransform>(), parent);
        Rect(*object)->SetAnchoredPosition(position);
        Rect(*object)->SetSizeDelta(size);
        return object;
    }
    // A rectangle with an Image: a raycast target.
    engine::GameObject* Widget(const std::string& name, engine::Transform* parent,
                               engine::Vector2 position, engine::Vector2 size) {
        engine::GameObject* object = Node(name, parent, position, size);
        object->AddComponent<engine::Image>();
        return object;
    }
    engine::GameObject* Widget(const std::string& name, engine::Vector2 position,
                               engine::Vector2 size) {
        return Widget(name, canvas->transform(), position, size);
    }

    static engine::RectTransform* Rect(engine::GameObject& object) {
        // Gives null for an object with a plain Transform. The helpers here use the result
        // unchecked, so pass only objects built by Node, Widget or Canvas.
        return dynamic_cast<engine::RectTransform*>(object.transform());
    }
    static engine::Vector2 Centre(const engine::GameObject& object) {
        // In pixels of the current screen, so a point taken before Screen::SetSize is out of date
        // after it.
        return engine::Canvas::ScreenRect(*object.transform()).center();
    }

    // A fixed step keeps results independent of real time.
    void Frame() { world.Frame(1.0f / 60, 1.0f / 60); }
    void Press(engine::Vector2 at) {
        engine::Input::QueuePress(at);
        Frame();
    }
    void MoveTo(engine::Vector2 at) {
        engine::Input::QueueMove(at);
        Frame();
    }
    void Release(engine::Vector2 at) {
        engine::Input::QueueRelease(at);
        Frame();
    }
    void Click(engine::Vector2 at) {
        Press(at);
        Release(at);
    }
    // Press at `from`, move by `dx` in `steps` equal frames, release where it ends.
    void Drag(engine::Vector2 from, float dx, int steps) {
        Press(from);
        // Each point is computed from the start, so rounding does not add up: -120 in 6 steps
        // gives -20, -40 and so on to -120. With zero steps the pointer jumps at the release.
        for (int i = 1; i <= steps; ++i) MoveTo(from + engine::Vector2(dx * i / steps, 0));
        Release(from + engine::Vector2(dx, 0));
    }

    // Owns the objects; the raw pointers held by scenes and tests last only as long as it does.
    engine::World world;
    engine::GameObject* canvas = nullptr;
};

}  // namespace ui_test
