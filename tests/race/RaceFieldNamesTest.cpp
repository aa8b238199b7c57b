// The runner's components list their fields under the game's own names (misspellings
// included) and in declaration order: scenes, prefabs and the scenario driver name
// them that way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "race/Effect.h"
#include "race/InputController.h"
#include "race/JumpRegion.h"
#include "race/PlayerController.h"

namespace {

// Visitor that keeps only the names. Each overload for a kind of field passes its name to Note and
// ignores the value, so unset references are listed like any other field.
struct NameCollector : engine::FieldVisitorBase {
    // Filled in the order in which Reflect visits the fields, which is what the test compares.
    std::vector<std::string> names;
    // Makes its own copy of the text, because a string_view does not keep the characters alive.
    void Note(std::string_view name) { names.emplace_back(name); }
    void Value(std::string_view n, bool&) override { Note(n); }
    void Value(std::string_view n, int&) override { Note(n); }
    void Value(std::string_view n, float&) override { Note(n); }
    void Value(std::string_view n, std::string&) override { Note(n); }
    void Value(std::string_view n, engine::Vector3&) override { Note(n); }
    void Value(std::string_view n, std::vector<std::string>&) override { Note(n); }
    void ObjectRef(std::string_view n, engine::ObjectSlot&) override { Note(n); }
    void ObjectList(std::string_view n, engine::ObjectListSlot&) override { Note(n); }
    void AssetRef(std::string_view n, engine::AssetSlot&) override { Note(n); }
};

// Uses a new collector for each call, so names from one component do not run into the next.
std::vector<std::string> FieldsOf(engine::Component& component) {
    NameCollector collector;
    component.Reflect(collector);
    return collector.names;
}

// The components are plain locals without a world or game object, so Reflect has to work on a
// component that has never been attached or started.
TEST(RaceFieldNamesTest, ComponentsListTheirFieldsInOrderAndAreRegistered) {
    PlayerController runner;
    Effect effect;
    InputController input;
    JumpRegion region;
    struct Case {
        const char* type;
        // Points to one of the locals above, which outlive the table.
        engine::Component* component;
        std::vector<std::string> fields;
    };
    // The names are spelled out by hand and not derived from the classes, so renaming a member
    // together with its Reflect entry still fails here. A deliberate new field has to be added at
    // its place in the list.
    const Case cases[] = {
        {"PlayerController",
         &runner,
         {"controller",
          "playerAnimator",
          "EffectScript",
          "PlayerType",
          "NameLabel",
          "isShowName",
          "NamePoint",
          "speed",
          "TopSpeed",
          "increaseSpeedTime",
          "moveDirection",
          "runState",
          "jumpState",
          "jumpState_A",
          "jumpState_B",
          "jumpState_C",
          "JumpPerfectState",
          "CurrentState",
          "StopState",
          "PerfectJumpSpeed",
          "GreatJumpSpeed",
          "BadJumpSpeed",
          "JumpType_AfterJump",
          "JumpRegion",
          "isToHit",
          "IsJump",
          "ADDSpeed_AfterJump",
          "Speed_AfterJump",
          "SpeedUp",
          "NPCAddVec_Time",
          "NPCCoutDwon_Time",
          "ArrivedSpeed",
          "ArrivedSpeedDecayNum",
          "JumpStateStr",
          "IQ",
          "IQJumpTime",
          "isEnterJumpRegion",
          "MyselfName",
          "Nationality",
          "isCoutTime",
          "RankTime",
          "Bip"}},
        {"Effect",
         &effect,
         {"Effect_DIMIAN", "Effect_kuaiPao", "Effect_manPao", "Effect_xuli", "Effect_suduxian",
          "Effect_Xuanzhuan", "Effect_Luodi", "TrailList_Hand"}},
        {"InputController",
         &input,
         {"isJump", "swipe_Initial_X", "swipe_Initial_Y", "swipe_Final_X", "swipe_Final_Y",
          "toucheCount", "present_Input_X", "present_Input_Y", "angle", "swipe_Distance", "SpeedUp",
          "tSensitivity"}},
        {"JumpRegion", &region, {"jumpRegionType", "pos"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Compares whole lists, so a swapped pair fails just like a missing or extra name.
        EXPECT_EQ(FieldsOf(*c.component), c.fields);
        // Registration is checked in both directions: the name is known to the registry, and the
        // registry gives the same name back for the object.
        EXPECT_TRUE(engine::ComponentRegistry::Has(c.type));
        EXPECT_EQ(engine::ComponentRegistry::NameOf(*c.component), c.type);
    }
}

}  // namespace
