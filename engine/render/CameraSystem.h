#pragma once
// The cameras of a world, in the order they were created (woken), for Camera::main
// and for the renderer.
#include <vector>

#include "engine/core/SystemOrder.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Camera;

class CameraSystem : public WorldSystem {
  public:
    static constexpr int kOrder = SystemOrder::kCameras;

    // Called by Camera at its creation step; destroyed cameras leave through Forget.
    void Add(Camera& camera) { cameras_.push_back(&camera); }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // See Camera::main.
    Camera* Main() const;

    void Forget(Component& component) override;

  private:
    std::vector<Camera*> cameras_;
};

}  // namespace engine
