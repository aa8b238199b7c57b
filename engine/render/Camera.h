#pragma once
// A perspective camera looking along its node's forward (+z), y up, left-handed.
// The projection fills the whole screen (engine::Screen's pixel size); the node's
// scale is ignored.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class Camera : public Component {
  public:
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;  // world units
    float farClipPlane = 1000;   // world units
    int depth = 0;               // cameras draw in rising depth; the last one drawn is on top
    Color backgroundColor{0.35f, 0.6f, 0.85f, 1};

    // The first enabled camera, in creation order, on an active object tagged
    // "MainCamera"; failing that the first enabled camera on an active object; null
    // when the current world has none.
    static Camera* main();

    // Pixels with the origin at the bottom left of the screen; z is the distance in
    // front of the camera along its forward axis, in world units. A point behind the
    // camera (z < 0) projects mirrored: test z before using x and y.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Screen width over height.
    static float aspect();

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace engine
