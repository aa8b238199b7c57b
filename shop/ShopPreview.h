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

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ShopPreview {
  public:
    ShopPreview() = delete;

    // Bones of a runner model's own below its neck; a wing preview comes after them.
    static constexpr int kNeckOwnChildren = 3;

    // An instance of the model at `path` as the last child of `parent`, at local
    // position zero, with its runner controller (if any) switched off. Null when the
    // model cannot be loaded.
    static engine::GameObject* Create(const std::string& path, engine::Transform& parent);
    // The neck node below a runner model's root (RunnerLoadController::WingPath); null
    // for a null model or one without it.
    static engine::Transform* Neck(const engine::GameObject* runnerModel);
    // Makes `wing` a child of `neck`, placed as the race's loader places a worn wing:
    // the wing models are built to sit on the back at that placement only.
    static void HangWing(engine::Transform& wing, engine::Transform& neck);
    // The children of `node` not destroyed yet, in order.
    static std::vector<engine::Transform*> LiveChildren(const engine::Transform& node);
    // Destroys the first live child of `node`, if it has one.
    static void DestroyFirstChild(const engine::Transform& node);
};
