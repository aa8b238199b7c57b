/*
 * Picks the main camera in one pass over the list, which keeps creation order, so the oldest of
 * equal candidates wins.
 */
#include "engine/render/CameraSystem.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

Camera* CameraSystem::Main() const {
    Camera* fallback = nullptr;
    for (Camera* camera : cameras_) {
        if (!camera->IsActiveAndEnabled()) continue;
        if (camera->gameObject()->tag() == "MainCamera") return camera;
        if (!fallback) fallback = camera;
    }
    return fallback;
}

// Compares addresses only, so a component that is not in the list removes nothing.
void CameraSystem::Forget(Component& component) {
    std::erase_if(cameras_, [&](const Camera* camera) { return camera == &component; });
}

}  // namespace engine
