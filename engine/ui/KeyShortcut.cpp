/*
 * Binds keys to widgets, with further keys joining the shortcut a widget already has, and lists
 * that shortcut with the EventSystem from enable to disable.
 */
#include "engine/ui/KeyShortcut.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void KeyShortcut::Bind(GameObject& widget, KeyCode key) {
    auto* shortcut = widget.GetComponent<KeyShortcut>();
    if (!shortcut) shortcut = widget.AddComponent<KeyShortcut>();
    shortcut->AddKey(key);
}

void KeyShortcut::OnEnable() {
    gameObject()->world().GetSystem<EventSystem>().Register(*this);
}

void KeyShortcut::OnDisable() {
    gameObject()->world().GetSystem<EventSystem>().Unregister(*this);
}

}  // namespace engine
