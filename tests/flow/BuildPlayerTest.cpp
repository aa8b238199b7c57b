/*
 * Runs BuildPlayer's AddComponent on hand-built runner models and checks the components it leaves
 * on the model's root. The first test builds a body, two animators and an "Effect" child, then
 * compares the mover's shape, the runner's animator and the effect fields with what it built; one
 * table of node names drives both the building and the checking. The second test starts from a
 * bare object, where there is no animator or effect node to find.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "flow/BuildPlayer.h"
#include "race/Effect.h"
#include "race/PlayerController.h"

namespace {

using engine::GameObject;

// The effect nodes under "Effect/" of a runner model, by the Effect field they feed.
struct EffectNode {
    const char* node;
    engine::Ref<GameObject> Effect::*field;
};
const EffectNode kEffectNodes[] = {
    {"FX_Dimian_kuai (1)", &Effect::Effect_DIMIAN},
    {"FX_kuaiPao_kuai (1)", &Effect::Effect_kuaiPao},
    {"FX_manPao", &Effect::Effect_manPao},
    {"FX_xuli", &Effect::Effect_xuli},
    {"suduxian", &Effect::Effect_suduxian},
    {"Xuanzhuan", &Effect::Effect_Xuanzhuan},
    {"FX_LuoDi", &Effect::Effect_Luodi},
};

TEST(BuildPlayerTest, EquipsAModelWithMoverRunnerAndEffects) {
    for (const bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "every effect node" : "every other effect node missing");
        engine::World world;
        GameObject* model = world.CreateGameObject("Player3");
        GameObject* body = world.CreateGameObject("Player", model->transform());
        world.CreateGameObject("Bip001", body->transform());
        auto* animator = body->AddComponent<engine::Animator>();
        // A second animator one level deeper, so that a search which settles on the wrong one
        // shows up in playerAnimator.
        world.CreateGameObject("Other", body->transform())->AddComponent<engine::Animator>();
        GameObject* effects = world.CreateGameObject("Effect", model->transform());
        std::vector<GameObject*> nodes;
        // The nodes list keeps the table's indices, with null for a node left out. The incomplete
        // pass skips indices 1, 3 and 5: "FX_kuaiPao_kuai (1)", "FX_xuli" and "Xuanzhuan".
        for (size_t i = 0; i < std::size(kEffectNodes); ++i)
            nodes.push_back(complete || i % 2 == 0
                                ? world.CreateGameObject(kEffectNodes[i].node, effects->transform())
                                : nullptr);

        model->AddComponent<BuildPlayer>()->AddComponent();

        const auto movers = model->GetComponents<engine::CharacterController>();
        ASSERT_EQ(movers.size(), 1u);
        EXPECT_EQ(movers[0]->center, engine::Vector3(0, -0.24f, 0.2f));
        EXPECT_EQ(movers[0]->radius, 0.17f);
        EXPECT_EQ(movers[0]->height, 1.63f);
        const auto runners = model->GetComponents<PlayerController>();
        ASSERT_EQ(runners.size(), 1u);
        EXPECT_EQ(runners[0]->playerAnimator.get(), animator) << "the first animator found";
        const auto effectsFound = model->GetComponents<Effect>();
        ASSERT_EQ(effectsFound.size(), 1u);
        // A node that was left out is null in the list, so its field must be null too and must not
        // shift the fields after it.
        for (size_t i = 0; i < std::size(kEffectNodes); ++i)
            EXPECT_EQ((effectsFound[0]->*kEffectNodes[i].field).get(), nodes[i])
                << kEffectNodes[i].node;
    }
}

TEST(BuildPlayerTest, AModelWithoutAnimatorGetsARunnerWithoutOne) {
    engine::World world;
    GameObject* model = world.CreateGameObject("Bare");
    model->AddComponent<BuildPlayer>()->AddComponent();
    ASSERT_TRUE(model->GetComponent<PlayerController>());
    EXPECT_FALSE(model->GetComponent<PlayerController>()->playerAnimator);
    EXPECT_TRUE(model->GetComponent<Effect>());
}

}  // namespace
