/*
 * Builds the orthographic matrix that frames a model, seen along a horizontal direction set by yaw
 * and centred on the model's position plus focus. Without a model, or with a height or aspect that
 * isn't positive, it is the identity.
 */
#include "engine/ui/ModelView.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ModelView);

glm::mat4 ModelView::ViewProjection(float aspect) const {
    if (!model || viewHeight <= 0 || aspect <= 0) return glm::mat4(1);
    const Vector3 forward = ViewRotation() * Vector3(0, 0, 1);
    const Vector3 up(0, 1, 0);
    const Vector3 right = glm::cross(up, forward);  // left-handed: +x for forward +z
    const Vector3 centre = model->position() + focus;
    // A model is about as deep as it is tall; keep it well inside the depth range.
    const Vector3 halfExtent(viewHeight * 0.5f * aspect, viewHeight * 0.5f, viewHeight * 2);
    glm::mat4 m(0);
    for (int axis = 0; axis < 3; ++axis) {
        // Each row measures the distance from the centre along one axis, divided by the half
        // extent. Height 2 and aspect 0.5 give half extents 0.5, 1 and 4, so a point 1 above the
        // centre lands at y 1.
        const Vector3 direction = (axis == 0 ? right : axis == 1 ? up : forward) / halfExtent[axis];
        for (int column = 0; column < 3; ++column) m[column][axis] = direction[column];
        m[3][axis] = -glm::dot(direction, centre);
    }
    m[3][3] = 1;
    return m;
}

Quaternion ModelView::ViewRotation() const {
    return glm::angleAxis(glm::radians(yaw), Vector3(0, 1, 0));
}

void ModelView::Reflect(FieldVisitor& visitor) {
    visitor.Field("model", model);
    visitor.Field("focus", focus);
    visitor.Field("viewHeight", viewHeight);
    visitor.Field("yaw", yaw);
}

}  // namespace engine
