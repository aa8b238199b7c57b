/*
 * Registers the component and visits the inherited colour, then the skeleton's root, its bones and
 * the capsule radius.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SkinnedMeshRenderer);

void SkinnedMeshRenderer::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    v.Field("rootBone", rootBone);
    v.Field("bones", bones);
    v.Field("boneRadius", boneRadius);
}

}  // namespace engine
