#include "flow/BuildPlayer.h"

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "race/Effect.h"
#include "race/PlayerController.h"

ENGINE_REGISTER_COMPONENT(BuildPlayer);

namespace {

engine::GameObject* NodeBelow(const engine::Transform& model, std::string_view path) {
    engine::Transform* node = model.Find(path);
    return node ? node->gameObject() : nullptr;
}

}  // namespace

void BuildPlayer::AddComponent() {
    engine::GameObject& model = *gameObject();
    // The runner's capsule. Nothing blocks our mover and it has no gravity, so the
    // slope limit (90°), step offset (0.3), skin width (0.08) and minimum move
    // distance (0) a blocking mover would take have nothing to act on.
    auto* mover = model.AddComponent<engine::CharacterController>();
    mover->center = engine::Vector3(0.0f, -0.24f, 0.2f);
    mover->radius = 0.17f;
    mover->height = 1.63f;

    AddRunnerComponent(model);

    auto* effect = model.AddComponent<Effect>();
    const engine::Transform& node = *transform();
    effect->Effect_DIMIAN = NodeBelow(node, "Effect/FX_Dimian_kuai (1)");
    effect->Effect_kuaiPao = NodeBelow(node, "Effect/FX_kuaiPao_kuai (1)");
    effect->Effect_manPao = NodeBelow(node, "Effect/FX_manPao");
    effect->Effect_xuli = NodeBelow(node, "Effect/FX_xuli");
    effect->Effect_suduxian = NodeBelow(node, "Effect/suduxian");
    effect->Effect_Xuanzhuan = NodeBelow(node, "Effect/Xuanzhuan");
    effect->Effect_Luodi = NodeBelow(node, "Effect/FX_LuoDi");
}

PlayerController& BuildPlayer::AddRunnerComponent(engine::GameObject& model) {
    auto* runner = model.AddComponent<PlayerController>();
    runner->playerAnimator = model.GetComponentInChildren<engine::Animator>();
    return *runner;
}
