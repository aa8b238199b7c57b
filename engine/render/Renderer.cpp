/*
 * Shows a field visitor the colour that the mesh renderers inherit.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Reflect.h"

namespace engine {

void Renderer::Reflect(FieldVisitor& v) {
    v.Field("color", color);
}

}  // namespace engine
