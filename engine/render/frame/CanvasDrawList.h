#pragma once
// What the canvases of a world draw, in draw order: images, texts and model views of active
// objects under canvases that are all enabled, sorted by the sortingOrder of each
// one's nearest canvas (stable, so hierarchy order holds within one order: a parent
// before its children, an earlier sibling before a later one, the world's roots in
// their order). This is the order in which EventSystem finds the topmost widget.
// Objects destroyed this frame are left out.
#include <optional>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

class Component;
class World;

class CanvasDrawList {
  public:
    struct Item {
        const Component* widget = nullptr;  // an Image, a Text or a ModelView
        // Screen pixels outside which the widget is cut: the scroll views above it.
        std::optional<Rect> clip;
    };

    CanvasDrawList() = delete;

    static std::vector<Item> Collect(const World& world);
};

}  // namespace engine
