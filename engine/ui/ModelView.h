#pragma once
// A widget that films a 3D model standing elsewhere in the world onto the canvas, as
// a camera filming into a picture would: the shop's and the next-day panel's previews.
// The view is orthographic, centred `focus` above the model node and `viewHeight`
// world units tall; its width follows the rectangle's shape. It looks along the
// direction `yaw` degrees about y from +z, so 180 faces a model that faces +z.
//
// The canvas renderer draws the model's subtree over the widget's rectangle where the
// widget comes in draw order. Not a graphic: the pointer passes through it.
#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

class ModelView : public Component {
  public:
    Ref<Transform> model;
    Vector3 focus{0, 1, 0};  // world units above (and beside) the model node
    float viewHeight = 2.4f;
    float yaw = 180;  // degrees

    // World to GL clip space (depth -1 nearest) for a rectangle of the given width
    // over height; the identity when there is no model or no size to show.
    glm::mat4 ViewProjection(float aspect) const;
    // The turn about y from a view along +z to this one: the scene's light turns with
    // it, so the model's faces towards the view are lit as a camera along +z sees its own.
    Quaternion ViewRotation() const;

    void Reflect(FieldVisitor& visitor) override;
};

}  // namespace engine
