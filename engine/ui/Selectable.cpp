/*
 * Exposes the widget's own interactable flag to the field visitor, without the active state.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Selectable);

void Selectable::Reflect(FieldVisitor& visitor) {
    visitor.Field("interactable", interactable);
}

}  // namespace engine
