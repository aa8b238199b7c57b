// The launch's sense check of the race assets, on the shipped ones and on the damage
// that valid JSON can still carry: each fault is named, none passes.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "flow/RaceAssetCheck.h"
#include "progress/GameData.h"
#include "race/PlayerInfo.h"

namespace {

using nlohmann::json;

// Parses the file anew at each call, so a test may damage its copy freely. A file that cannot be
// read makes json::parse throw.
json Shipped(const std::string& path) {
    return json::parse(std::ifstream(std::string(SPRINT_ASSET_DIR) + "/" + path + ".json"));
}

// SceneFault both judges the scene and fills in the births that LayoutFault needs. The expectation
// does not stop the test, so on a fault the caller still gets whatever was collected.
RaceAssetCheck::Births ShippedBirths() {
    RaceAssetCheck::Births births;
    EXPECT_EQ(RaceAssetCheck::SceneFault(Shipped("Scenes/Race"), &births), std::nullopt);
    return births;
}

// The node of the layout with this name (depth first), which must exist.
json& Node(json& node, const std::string& name) {
    // Returns a reference into the tree, so that assigning through it changes the layout itself.
    if (node.value("name", "") == name) return node;
    // On a node without children the non-const [] adds a null "children", which loops zero times;
    // the search thus leaves that entry in the leaves it visits.
    for (json& child : node["children"]) {
        json& found = Node(child, name);
        if (found.value("name", "") == name) return found;
    }
    // No match below: the caller one level up sees that the name differs and tries its next child.
    return node;
}

// Returns a copy, so a test's damage stays out of the loaded asset. Should loading fail, the
// expectation records it and the defaults stand in, sparing the callers a null pointer.
PlayerInfo ShippedTuning() {
    const auto shipped = engine::Resources::Load<PlayerInfo>("PlayerInfo");
    EXPECT_NE(shipped, nullptr);
    return shipped ? *shipped : PlayerInfo{};
}

// The counterpart to the damage tests below: undamaged assets must give no fault, or a fault found
// there would prove nothing.
TEST(RaceAssetCheckTest, EveryShippedLayoutTheSceneTheModelAndTheTuningMakeARace) {
    const RaceAssetCheck::Births births = ShippedBirths();
    EXPECT_EQ(births.size(), 5u) << "the player and four NPCs";
    for (int level = 0; level <= GameData::MaxLevel(); ++level) {
        // Pads the number to three digits: 7 gives Level007 and 12 gives Level012. This holds up
        // to level 99.
        const std::string path =
            "Level/Level" + std::string(level < 10 ? "00" : "0") + std::to_string(level);
        EXPECT_EQ(RaceAssetCheck::LayoutFault(Shipped(path), births, ShippedTuning()), std::nullopt)
            << path;
    }
    EXPECT_EQ(RaceAssetCheck::LayoutFault(Shipped("Level/Level_Gold"), births, ShippedTuning()),
              std::nullopt);
    EXPECT_EQ(RaceAssetCheck::ModelFault(Shipped("Player/Player0")), std::nullopt);
    EXPECT_EQ(RaceAssetCheck::TuningFault(ShippedTuning()), std::nullopt);
}

// Damages one thing at a time in a layout that otherwise passes, and looks for a piece of the
// message, so that the fault named is the one that was made.
TEST(RaceAssetCheckTest, ALayoutThatCannotBeRacedIsNamedForWhy) {
    struct Case {
        const char* name;
        std::function<void(json&)> damage;
        const char* says;
    };
    // For the rows a tie is enough: Row01 is put at Row00's own z, not before it. The names used
    // here must exist in Level003.
    const std::vector<Case> cases = {
        {"empty", [](json& l) { l = json::object(); }, "no finish"},
        {"a number at -2^31", [](json& l) { Node(l, "Row02")["position"][2] = INT_MIN; }, "past ±"},
        {"the finish behind the start", [](json& l) { Node(l, "TheEnd")["position"][2] = -40; },
         "from the start"},
        {"the finish a marathon away", [](json& l) { Node(l, "TheEnd")["position"][2] = 42195; },
         "from the start"},
        {"the finish beside the lanes", [](json& l) { Node(l, "TheEnd")["position"][0] = 60; },
         "does not span every lane"},
        {"the finish not a trigger",
         [](json& l) {
             // Sets the flag on every component of the node, whatever its type, so that no trigger
             // is left; the node is still there, yet the report is the same as for an empty
             // layout.
             for (json& c : Node(l, "TheEnd")["components"]) c["isTrigger"] = false;
         },
         "no finish"},
        {"rows out of order",
         [](json& l) { Node(l, "Row01")["position"][2] = Node(l, "Row00")["position"][2]; },
         "Row01 at z"},
        {"a checkpoint past the finish",
         [](json& l) { Node(l, "RankCheckPoint2")["position"][2] = 500; }, "out of track order"},
    };
    const RaceAssetCheck::Births births = ShippedBirths();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded inside the loop so that the damage of one case does not add to the next.
        json layout = Shipped("Level/Level003");
        c.damage(layout);
        const auto fault = RaceAssetCheck::LayoutFault(layout, births, ShippedTuning());
        // An assertion, as the next line dereferences fault; a miss ends the whole test, later
        // cases included.
        ASSERT_TRUE(fault.has_value());
        EXPECT_NE(fault->find(c.says), std::string::npos) << *fault;
    }
}

TEST(RaceAssetCheckTest, TuningOutsideItsRangesOrTooSlowToFinishIsNamed) {
    // NaN compares false with everything, so a check written as "below the minimum or above the
    // maximum" would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void(PlayerInfo&)> damage;
        const char* says;
    };
    // Besides values far out of range, one case sets TopSpeed to half of speedInit, so the fault
    // lies in how the two relate.
    const std::vector<Case> cases = {
        {"no start speed", [](PlayerInfo& t) { t.speedInit = 0; }, "speedInit"},
        {"a huge top speed", [](PlayerInfo& t) { t.TopSpeed = 2e9f; }, "TopSpeed"},
        {"top below start", [](PlayerInfo& t) { t.TopSpeed = t.speedInit / 2; }, "TopSpeed"},
        {"not a number", [nan](PlayerInfo& t) { t.SlowDown = nan; }, "SlowDown"},
        {"a camera in orbit", [](PlayerInfo& t) { t.StarVec.z = -2147483648.0f; }, "camera"},
        {"a podium that never ends", [](PlayerInfo& t) { t.Podium_Time = 1e6f; }, "Podium_Time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfo tuning = ShippedTuning();
        c.damage(tuning);
        const auto fault = RaceAssetCheck::TuningFault(tuning);
        ASSERT_TRUE(fault.has_value());
        EXPECT_NE(fault->find(c.says), std::string::npos) << *fault;
    }
    // In range on its own, but a race at the floor speed would outlast the watchdog.
    PlayerInfo crawl = ShippedTuning();
    // TuningFault sees no track and accepts this speed; only LayoutFault, given both track and
    // tuning, can tell that the race would take too long.
    crawl.speedInit = 0.5f;
    // Establishes that the tuning passes alone, so the fault found next comes from the pairing
    // with the layout.
    ASSERT_EQ(RaceAssetCheck::TuningFault(crawl), std::nullopt);
    const auto slow =
        RaceAssetCheck::LayoutFault(Shipped("Level/Level_Gold"), ShippedBirths(), crawl);
    ASSERT_TRUE(slow.has_value());
    EXPECT_NE(slow->find("slowest speed"), std::string::npos) << *slow;
}

// Takes the scene first, with a birth point moved, one removed and nothing at all, then the model,
// empty and hugely scaled.
TEST(RaceAssetCheckTest, ASceneOrModelThatMakesNoRaceIsNamed) {
    RaceAssetCheck::Births births;
    json scene = Shipped("Scenes/Race");
    // Moves a single NPC's birth point along the track while the others stay, which breaks the
    // common start line.
    for (json& root : scene["objects"])
        if (root.value("name", "") == "NPCBorn2") root["position"][2] = 30;
    auto fault = RaceAssetCheck::SceneFault(scene, &births);
    ASSERT_TRUE(fault.has_value());
    EXPECT_NE(fault->find("not on one start line"), std::string::npos) << *fault;

    // Loaded again to undo the moved birth point, leaving the missing PlayerBorn as the only
    // damage.
    scene = Shipped("Scenes/Race");
    json& objects = scene["objects"];
    for (auto it = objects.begin(); it != objects.end(); ++it)
        if (it->value("name", "") == "PlayerBorn") {
            // Erasing invalidates the iterator, so the loop has to be left at once.
            objects.erase(it);
            break;
        }
    fault = RaceAssetCheck::SceneFault(scene, &births);
    ASSERT_TRUE(fault.has_value());
    EXPECT_NE(fault->find("PlayerBorn is not in the scene"), std::string::npos) << *fault;
    // For an empty object any fault will do; which one is named first is left open.
    EXPECT_TRUE(RaceAssetCheck::SceneFault(json::object(), &births).has_value());

    EXPECT_TRUE(RaceAssetCheck::ModelFault(json::object()).has_value());
    json model = Shipped("Player/Player0");
    // 1e30 is valid JSON and still finite as a float, so neither parsing nor a test for infinity
    // stops it; it takes a bound on size.
    model["scale"] = {1e30, 1, 1};
    fault = RaceAssetCheck::ModelFault(model);
    ASSERT_TRUE(fault.has_value());
    EXPECT_NE(fault->find("past ±"), std::string::npos) << *fault;
}

}  // namespace
