/*
 * Adds the label's own fields to those that Graphic reflects; the base goes first, so its fields
 * precede the text's in visiting order.
 */
#include "engine/ui/Text.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text);

void Text::Reflect(FieldVisitor& visitor) {
    Graphic::Reflect(visitor);
    visitor.Field("text", text);
    visitor.Field("fontSize", fontSize);
    visitor.Field("alignment", alignment);
    visitor.Field("resizeTextForBestFit", resizeTextForBestFit);
    visitor.Field("resizeTextMinSize", resizeTextMinSize);
}

}  // namespace engine
