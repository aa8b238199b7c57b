#pragma once
// The 3D previews of the shop and the next-day panel: models loaded from resources
// and shown standing still, and the wing hung on a skin preview's neck.
//
// The engine marks a destroyed object's whole subtree at once, while the destroyed
// objects leave their parents' child lists only at the end of the frame. So a wing
// that must outlive its skin preview is moved off it before the preview is destroyed,
// and "the first child" / "the fourth child" of a node are counted among the children
// still alive.
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ShopPreview {
  public:
    ShopPreview() = delete;

    // A wing preview's placement under the neck; angles in degrees (the engine's Euler
    // convention, as the loader's wing uses).
    static inline const engine::Vector3 kWingPosition{0.2f, 0.0f, 0.0f};
    static inline const engine::Vector3 kWingAngles{-70.0f, 40.0f, 40.0f};
    // Bones of a runner model's own below its neck; a wing preview comes after them.
    static constexpr int kNeckOwnChildren = 3;

    // An instance of the model at `path` as the last child of `parent`, at local
    // position zero, with its runner controller (if any) switched off. Null when the
    // model cannot be loaded.
    static engine::GameObject* Create(const std::string& path, engine::Transform& parent);
    // The neck node below a runner model's root (RunnerLoadController::WingPath); null
    // for a null model or one without it.
    static engine::Transform* Neck(const engine::GameObject* runnerModel);
    // Makes `wing` a child of `neck` at the wing placement above.
    static void HangWing(engine::Transform& wing, engine::Transform& neck);
    // The children of `node` not destroyed yet, in order.
    static std::vector<engine::Transform*> LiveChildren(const engine::Transform& node);
    // Destroys the first live child of `node`, if it has one.
    static void DestroyFirstChild(const engine::Transform& node);
};
