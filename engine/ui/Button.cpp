/*
 * Turns a delivered click into either a refusal or a sound followed by the listeners.
 */
#include "engine/ui/Button.h"

#include "engine/audio/Audio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button);

void Button::Reflect(FieldVisitor& visitor) {
    Selectable::Reflect(visitor);
    visitor.Field("clickSound", clickSound);
    visitor.Field("refuseSound", refuseSound);
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled()) return;
    if (!interactable) {
        Refuse();
        if (!refuseSound.empty()) Audio::PlayOneShot(refuseSound);
        return;
    }
    if (!clickSound.empty()) Audio::PlayOneShot(clickSound);
    // Invoked last: a listener may destroy this button, and clickSound has been read by then.
    onClick.Invoke();
}

}  // namespace engine
