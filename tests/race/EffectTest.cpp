/*
 * Exercises the switches of a runner's Effect component on a small object tree and reads the
 * results from active flags, emitter rates and the model renderer. SetUp wires up the objects and
 * runs one frame for scene start, after which tests call Effect directly. Dust is handled apart
 * from the other effects: its object stays active and only its emission rates change.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "race/Effect.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;

// Counts how often an effect object is shown, so a restart would show up.
class ShowCounter : public engine::Component {
  public:
    // Counts enablings, not calls: switching on an effect that is already showing must leave it
    // unchanged.
    int shown = 0;
    void OnEnable() override { ++shown; }
};

class EffectTest : public ::testing::Test {
  protected:
    // The objects are all assigned before the frame at the end, so scene start finds them in
    // place. The dust begins hidden, so the first test can tell that scene start showed it.
    void SetUp() override {
        GameObject* runner = world.CreateGameObject("Runner");
        effect = runner->AddComponent<Effect>();
        dust = world.CreateGameObject("Effect_DIMIAN", runner->transform());
        dust->SetActive(false);  // scene start shows it
        GameObject* dust1 = world.CreateGameObject("PS1", dust->transform());
        ps1 = dust1->AddComponent<ParticleSystem>();
        // Nested under PS1 rather than directly under the dust, so the two emitters sit at
        // different depths.
        ps2 = world.CreateGameObject("PS2", dust1->transform())->AddComponent<ParticleSystem>();
        effect->Effect_DIMIAN = dust;
        effect->Effect_kuaiPao = MakeEffect("Effect_kuaiPao");
        effect->Effect_manPao = MakeEffect("Effect_manPao");
        effect->Effect_xuli = MakeEffect("Effect_xuli");
        effect->Effect_suduxian = MakeEffect("Effect_suduxian");
        effect->Effect_Xuanzhuan = MakeEffect("Effect_Xuanzhuan");
        effect->Effect_Luodi = MakeEffect("Effect_Luodi");
        effect->TrailList_Hand = {MakeEffect("TrailLeft"), MakeEffect("TrailRight")};
        model = world.CreateGameObject("Model", runner->transform())
                    ->AddComponent<engine::SkinnedMeshRenderer>();
        world.Frame(0.02f, 0.02f);  // scene start
    }

    // Needs `effect` to be set, as the new object hangs under its transform. Zeroing the counter
    // after hiding the object drops any enabling during construction, so a test's first show
    // counts as 1.
    GameObject* MakeEffect(const char* name) {
        GameObject* object = world.CreateGameObject(name, effect->transform());
        auto* counter = object->AddComponent<ShowCounter>();
        object->SetActive(false);
        counter->shown = 0;
        return object;
    }
    // Works only for objects from MakeEffect; the dust carries no counter.
    static int Shown(const engine::Ref<GameObject>& object) {
        return object->GetComponent<ShowCounter>()->shown;
    }

    engine::World world;
    Effect* effect = nullptr;
    GameObject* dust = nullptr;
    ParticleSystem* ps1 = nullptr;
    ParticleSystem* ps2 = nullptr;
    engine::SkinnedMeshRenderer* model = nullptr;
};

TEST_F(EffectTest, SceneStartShowsTheDustWithItsEmittersOff) {
    EXPECT_TRUE(dust->activeSelf());
    effect->OperationEffect_DIMIAN(true);
    EXPECT_EQ(ps1->emission.rateOverDistance, Effect::kDustRate1);
    EXPECT_EQ(ps2->emission.rateOverDistance, Effect::kDustRate2);
    effect->OperationEffect_DIMIAN(false);
    EXPECT_EQ(ps1->emission.rateOverDistance, 0.0f);
    EXPECT_EQ(ps2->emission.rateOverDistance, 0.0f);
    EXPECT_TRUE(dust->activeSelf()) << "dust off only turns the emitters down";
}

TEST_F(EffectTest, EachSwitchDrivesItsOwnEffectAndOnlyOnChange) {
    // Plain functions rather than member-function pointers, which trip the
    // sanitizer's vptr check.
    struct Case {
        const char* name;
        void (*operation)(Effect&, bool);
        // A pointer to the data member lets the loop reach this case's object and also check those
        // of the other cases.
        engine::Ref<GameObject> Effect::*object;
    };
    const Case cases[] = {
        {"kuaiPao", [](Effect& e, bool on) { e.OperationEffect_kuaiPao(on); },
         &Effect::Effect_kuaiPao},
        {"manPao", [](Effect& e, bool on) { e.OperationEffect_manPao(on); },
         &Effect::Effect_manPao},
        {"xuli", [](Effect& e, bool on) { e.OperationEffect_xuli(on); }, &Effect::Effect_xuli},
        {"suduxian", [](Effect& e, bool on) { e.OperationEffect_suduxian(on); },
         &Effect::Effect_suduxian},
        {"Luodi", [](Effect& e, bool on) { e.OperationEffect_Luodi(on); }, &Effect::Effect_Luodi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Ref<GameObject>& target = effect->*(c.object);
        // The second call must change nothing: the object stays active and its count stays at 1.
        c.operation(*effect, true);
        c.operation(*effect, true);
        EXPECT_TRUE(target->activeSelf());
        EXPECT_EQ(Shown(target), 1);
        // Counts the other effects that are active right now. This relies on each round ending
        // with its own effect switched off.
        int othersShown = 0;
        for (const Case& other : cases)
            if (&other != &c) othersShown += (effect->*(other.object))->activeSelf() ? 1 : 0;
        EXPECT_EQ(othersShown, 0);
        c.operation(*effect, false);
        c.operation(*effect, false);
        EXPECT_FALSE(target->activeSelf());
        // On again after a real off is a new show, so the count goes to 2.
        c.operation(*effect, true);
        EXPECT_EQ(Shown(target), 2);
        c.operation(*effect, false);
    }
}

TEST_F(EffectTest, RunSpeedEffectSwitchesAtSevenWhateverTheTopSpeed) {
    struct Case {
        float speed;
        float topSpeed;
        bool fast;
    };
    // The limit is a fixed 7: a runner at its top speed of 6.9 is still slow, and 7 out of 10 is
    // already fast. The effects carry over between rows, so the list also covers changes from slow
    // to fast and back.
    const Case cases[] = {{3.2f, 7.0f, false},  {6.8f, 7.0f, false},   {6.9999f, 7.0f, false},
                          {7.0f, 7.0f, true},   {7.0f, 10.0f, true},   {6.9f, 6.9f, false},
                          {8.5f, 100.0f, true}, {6.9999f, 3.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << " top " << c.topSpeed);
        effect->RunSpeedEffect(c.speed, c.topSpeed);
        EXPECT_EQ(effect->Effect_kuaiPao->activeSelf(), c.fast);
        EXPECT_EQ(effect->Effect_manPao->activeSelf(), !c.fast);
        // Dust follows the fast effect: both emitters run at their full rates from 7 upwards and
        // stand at zero below.
        EXPECT_EQ(ps1->emission.rateOverDistance, c.fast ? Effect::kDustRate1 : 0.0f);
        EXPECT_EQ(ps2->emission.rateOverDistance, c.fast ? Effect::kDustRate2 : 0.0f);
    }
}

TEST_F(EffectTest, RunSpeedEffectOnEveryStepDoesNotRestartTheEffect) {
    // Repeated calls at the same speed must keep the running effect, or it would start again at
    // each step.
    for (int step = 0; step < 10; ++step) effect->RunSpeedEffect(6.8f, 7.0f);
    EXPECT_EQ(Shown(effect->Effect_manPao), 1);
}

TEST_F(EffectTest, CloseAllEffectTurnsEverythingOffAndShowsTheModel) {
    // Speed 7 turns on the fast effect and the dust, so the later checks on them see a real
    // change. The slow effect is off already.
    effect->RunSpeedEffect(7.0f, 7.0f);
    effect->OperationEffect_xuli(true);
    effect->OperationEffect_suduxian(true);
    effect->OperationEffect_Luodi(true);
    effect->OperationTrail(true);
    // Besides showing its own object, this hides the runner's model, which CloseAllEffect has to
    // bring back.
    effect->OperationEffect_Xuanzhuan(true);
    EXPECT_FALSE(model->IsEnabled());
    EXPECT_TRUE(effect->Effect_Xuanzhuan->activeSelf());

    effect->CloseAllEffect();
    for (const auto* object :
         {&effect->Effect_kuaiPao, &effect->Effect_manPao, &effect->Effect_xuli,
          &effect->Effect_suduxian, &effect->Effect_Xuanzhuan, &effect->Effect_Luodi,
          &effect->TrailList_Hand[0], &effect->TrailList_Hand[1]})
        EXPECT_FALSE((*object)->activeSelf()) << (*object)->name();
    EXPECT_EQ(ps1->emission.rateOverDistance, 0.0f);
    EXPECT_EQ(ps2->emission.rateOverDistance, 0.0f);
    // The dust object is left out of the loop above because closing only sets its rates to zero.
    EXPECT_TRUE(dust->activeSelf());
    EXPECT_TRUE(model->IsEnabled());
}

TEST_F(EffectTest, XuanzhuanOffDoesNothing) {
    effect->OperationEffect_Xuanzhuan(true);
    // Switching off neither hides the effect nor brings the model back; in these tests
    // CloseAllEffect is what does both.
    effect->OperationEffect_Xuanzhuan(false);
    EXPECT_TRUE(effect->Effect_Xuanzhuan->activeSelf());
    EXPECT_FALSE(model->IsEnabled());
}

TEST_F(EffectTest, TrailsAreJudgedByTheFirstEntry) {
    // Copies of the references, so both objects can still be checked after the list entries are
    // cleared.
    engine::Ref<GameObject> left = effect->TrailList_Hand[0];
    engine::Ref<GameObject> right = effect->TrailList_Hand[1];

    effect->OperationTrail(true);
    EXPECT_TRUE(left->activeSelf());
    EXPECT_TRUE(right->activeSelf());

    // The first already off: the others are left as they are.
    left->SetActive(false);
    // With the first trail off, the list counts as off already, so the right one stays on although
    // off was asked for.
    effect->OperationTrail(false);
    EXPECT_TRUE(right->activeSelf());

    // A missing first entry: nothing changes.
    effect->TrailList_Hand[0] = nullptr;
    effect->OperationTrail(false);
    EXPECT_TRUE(right->activeSelf());

    // No trails at all is harmless.
    effect->TrailList_Hand.clear();
    effect->OperationTrail(true);
    effect->CloseAllEffect();
}

TEST_F(EffectTest, ARunnerWithoutEffectObjectsStillShowsItsModel) {
    GameObject* bare = world.CreateGameObject("Bare");
    // None of its effect fields is assigned, so the calls below must cope with empty references.
    Effect* lone = bare->AddComponent<Effect>();
    // The renderer sits on the runner itself here, while the fixture has it on a child, so Effect
    // must find it in both places. It is added before the frame that runs this object's start.
    auto* body = bare->AddComponent<engine::SkinnedMeshRenderer>();
    world.Frame(0.02f, 0.02f);
    lone->RunSpeedEffect(7.0f, 7.0f);
    lone->OperationEffect_Xuanzhuan(true);
    EXPECT_FALSE(body->IsEnabled());
    lone->CloseAllEffect();
    EXPECT_TRUE(body->IsEnabled());
}

}  // namespace
