#pragma once
// What the canvases of a world draw, in draw order: images, texts and model views of active
// objects under canvases that are all enabled, sorted by the sortingOrder of each
// one's nearest canvas (stable, so hierarchy order holds within one order: a parent
// before its children, an earlier sibling before a later one, the world's roots in
// their order). This is the order in which EventSystem finds the topmost widget.
// Objects destroyed this frame are left out.
//
// Each item carries the tint its colours are drawn with: the alpha of the CanvasGroups
// above it, times Selectable::kDisabledTint for every non-interactable Selectable at
// or above it, so a button the player cannot use reads dimmed, its label too.
#include <optional>
#include <vector>

#include "engine/core/Color.h"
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
        Color tint;
    };

    CanvasDrawList() = delete;

    static std::vector<Item> Collect(const World& world);
};

}  // namespace engine
