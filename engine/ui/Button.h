#pragma once
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Fires onClick on a click (press and release on this widget) while interactable;
// a click while not interactable only shakes it and plays refuseSound. Its listeners
// are code-bound: a scene cannot name them.
class Button : public Selectable {
  public:
    UIEvent<> onClick;
    // Resource path of the clip a click plays (through Audio); empty for none.
    std::string clickSound;
    // The clip a click on the widget plays while it is not interactable.
    std::string refuseSound;

    void Reflect(FieldVisitor& visitor) override;
    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
