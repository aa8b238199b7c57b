/*
 * Builds and rearranges preview models under nodes that the caller supplies. Create makes a model,
 * Neck finds the attachment node on a runner, and HangWing moves a wing there with the race
 * loader's own constants, so a change to those shows in the shop too. Removal goes through
 * LiveChildren.
 */
#include "shop/ShopPreview.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "flow/RunnerLoadController.h"
#include "race/PlayerController.h"

engine::GameObject* ShopPreview::Create(const std::string& path, engine::Transform& parent) {
    engine::GameObject* model =
        engine::Instantiate(engine::Resources::Load<engine::Prefab>(path), &parent);
    if (!model) return nullptr;
    model->transform()->SetLocalPosition({0, 0, 0});
    if (auto* runner = model->GetComponent<PlayerController>()) runner->SetEnabled(false);
    return model;
}

engine::Transform* ShopPreview::Neck(const engine::GameObject* runnerModel) {
    return runnerModel ? runnerModel->transform()->Find(RunnerLoadController::WingPath) : nullptr;
}

void ShopPreview::HangWing(engine::Transform& wing, engine::Transform& neck) {
    // The parent comes first, because the position and angles set next are local to the neck.
    wing.SetParent(&neck, false);
    wing.SetLocalPosition(RunnerLoadController::wingPos);
    wing.SetLocalEulerAngles(RunnerLoadController::wingRotate);
}

std::vector<engine::Transform*> ShopPreview::LiveChildren(const engine::Transform& node) {
    std::vector<engine::Transform*> live;
    for (engine::Transform* child : node.children())
        if (!child->gameObject()->destroyed()) live.push_back(child);
    return live;
}

void ShopPreview::DestroyFirstChild(const engine::Transform& node) {
    const std::vector<engine::Transform*> live = LiveChildren(node);
    // Counting live children only lets two calls in the same frame destroy two different children:
    // with A already destroyed, the first of A, B, C is B.
    if (!live.empty()) live.front()->gameObject()->world().Destroy(live.front()->gameObject());
}
