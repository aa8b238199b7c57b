/*
 * Hands the shadow's colour and offset to the field visitor and holds no drawing code.
 */
#include "engine/ui/Shadow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Shadow);

void Shadow::Reflect(FieldVisitor& visitor) {
    visitor.Field("effectColor", effectColor);
    visitor.Field("effectDistance", effectDistance);
}

}  // namespace engine
