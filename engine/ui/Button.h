#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Fires onClick on a click (press and release on this widget) while interactable.
// Its listeners are code-bound: a scene cannot name them.
class Button : public Selectable {
  public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
