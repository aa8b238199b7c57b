/*
 * Registers the component and exposes its alpha to field visitors under that name.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Reflect(FieldVisitor& visitor) {
    visitor.Field("alpha", alpha);
}

}  // namespace engine
