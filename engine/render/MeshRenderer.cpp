/*
 * Registers the component and hands its fields to a visitor by name, the base Renderer's first;
 * each copy adds only its colour.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    v.Field("shape", shape);
    v.Field("copies", copies);
    v.Field("copyStep", copyStep);
}

void MeshRenderer::Copy::Reflect(FieldVisitor& v) {
    v.Field("color", color);
}

}  // namespace engine
