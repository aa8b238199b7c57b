#pragma once
// Lets keys press this widget as the pointer would at its centre: a key going down
// is a press on the widget, going up a release, and a click when the widget is still
// hittable then. Of all shown widgets bound to one key, only the topmost hittable one
// gets it, so a key never reaches a widget that a panel or an ad covers. The game
// binds its keys in code; the engine only routes them (EventSystem).
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace engine {

class KeyShortcut : public Component {
  public:
    // Binds the key to the widget, adding the widget's shortcut when it has none.
    static void Bind(GameObject& widget, KeyCode key);

    void AddKey(KeyCode key) { keys_.push_back(key); }
    bool Has(KeyCode key) const {
        return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
    }

    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<KeyCode> keys_;
};

}  // namespace engine
