/*
 * Exposes the image's fields after those of Graphic; fillAmount passes through without being
 * clamped to its range here.
 */
#include "engine/ui/Image.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image);

void Image::Reflect(FieldVisitor& visitor) {
    Graphic::Reflect(visitor);
    visitor.Field("sprite", sprite);
    visitor.Field("fillAmount", fillAmount);
}

}  // namespace engine
