#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Entries called the moment the pointer goes down on this widget, before any release;
// they fire whether or not a button on the same object is interactable.
class EventTrigger : public Component {
  public:
    void AddPointerDown(std::function<void(PointerEventData&)> entry) {
        pointerDown_.AddListener(std::move(entry));
    }

    void OnPointerDown(PointerEventData& data) override { pointerDown_.Invoke(data); }

  private:
    UIEvent<PointerEventData&> pointerDown_;
};

}  // namespace engine
