/*
 * Lets row markers fill themselves from a temporary asset root and checks the result in the
 * marker's children, the error log and the game's HurdleList. A test usually creates markers with
 * Marker, runs one frame and then inspects them. The fixture's own game and loader objects serve
 * as the Instance singletons: the loader's nowGuanQiaType decides between hurdle groups and gold
 * patterns, and the game's list collects the hurdles that were placed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/services/Random.h"
#include "flow/HurdlesPosition.h"
#include "flow/RunnerGameController.h"
#include "flow/RunnerLoadController.h"
#include "race/JumpRegion.h"
#include "tests/engine/services/CapturedLog.h"
#include "tests/flow/LoaderAssets.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

class HurdlesPositionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed seed makes the random gold patterns the same on every run.
        engine::Random::InitState(5);
        // These are plain members and not components in the world, so no frame runs them; they
        // only hold the fields the markers use.
        RunnerGameController::Instance = &game;
        RunnerLoadController::Instance = &loader;
    }

    // A row marker as a layout sets it; it fills itself at the next frame.
    HurdlesPosition* Marker(HurlesStyle style, int row = 0, Pos pos = Pos::None) {
        // The fields are set before EndBuild, so the marker has its style, row and position before
        // any of its steps run.
        world.BeginBuild();
        GameObject* node = world.CreateGameObject("Row" + std::to_string(++rows_));
        node->transform()->SetPosition(Vector3(0, 0, 10.0f * static_cast<float>(rows_)));
        auto* marker = node->AddComponent<HurdlesPosition>();
        marker->nowStyle = style;
        marker->Row = row;
        marker->nowPos = pos;
        world.EndBuild();
        return marker;
    }
    void Frame() { world.Frame(kFrame, kFrame); }

    // Gives null unless there is exactly one child, so an empty marker and one filled twice both
    // fail the caller's assertion.
    static Transform* Placed(const HurdlesPosition& marker) {
        const Transform* node = marker.transform();
        return node->childCount() == 1 ? node->GetChild(0) : nullptr;
    }
    // The hurdle templates sit at (1, 2, 3) with scale 2 and the gold ones at (1, 1, 1), so a
    // placed object that kept its template's values would fail here.
    static void ExpectSeated(const Transform& placed) {
        EXPECT_EQ(placed.localPosition(), Vector3(0, 0, 0));
        EXPECT_EQ(placed.localScale(), Vector3(1, 1, 1));
    }
    // Needs a group with a "Region" child; callers first assert that the marker was filled.
    static JumpRegion* RegionOf(const Transform& group) {
        return group.Find("Region")->gameObject()->GetComponent<JumpRegion>();
    }
    std::vector<std::string> Errors() const { return log->Texts(engine::LogLevel::Error); }

    // Declared before the world, so that they outlive everything in it.
    RunnerGameController game;
    RunnerLoadController loader;
    LoaderAssets assets;
    log_test::CapturedLog log;
    engine::World world;

  private:
    int rows_ = 0;
};

TEST_F(HurdlesPositionTest, StyleChoosesOneOfTwoGroupsAndIsNormalised) {
    struct Case {
        HurlesStyle style;
        const char* group;
        HurlesStyle after;
        Pos pos;
    };
    // Type_000 keeps its own group, while the three other styles share Kualan001 and are rewritten
    // to Type_001. The pos value reaches the jump region unchanged, whatever the style.
    const Case cases[] = {
        {HurlesStyle::Type_000, "Kualan000", HurlesStyle::Type_000, Pos::None},
        {HurlesStyle::Type_001, "Kualan001", HurlesStyle::Type_001, Pos::TheLastPos},
        {HurlesStyle::Type_002, "Kualan001", HurlesStyle::Type_001, Pos::None},
        {HurlesStyle::Type_003, "Kualan001", HurlesStyle::Type_001, Pos::TheLastPos},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group + std::string(" from style ") + std::to_string(int(c.style)));
        // Markers of earlier cases stay in the world and their hurdles stay listed, so the list is
        // emptied to let the size check below count this marker alone.
        game.HurdleList.clear();
        HurdlesPosition* marker = Marker(c.style, 0, c.pos);
        Frame();
        Transform* group = Placed(*marker);
        ASSERT_TRUE(group);
        EXPECT_EQ(group->gameObject()->name(), c.group);
        ExpectSeated(*group);
        EXPECT_EQ(marker->nowStyle, c.after);
        EXPECT_EQ(RegionOf(*group)->pos, c.pos);
        ASSERT_EQ(game.HurdleList.size(), 1u);
        // The list receives the group's "Hurdle" child, not the group itself.
        EXPECT_EQ(game.HurdleList[0].get(), group->Find("Hurdle")->gameObject());
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(HurdlesPositionTest, RowMovesOnlyAType000RegionBack) {
    struct Case {
        HurlesStyle style;
        int row;
        float back;
    };
    // From row 2 on the distance is 0.4 times the row, as in 5 * 0.4 = 2.0, but row 1 moves by 0.2
    // and not 0.4. A Type_000 row 2 thus puts the region at z = -3.0 - 0.8 = -3.8. The Type_001
    // and Type_002 cases use rows above 0 to show that the row is ignored there.
    const Case cases[] = {
        {HurlesStyle::Type_000, 0, 0.0f}, {HurlesStyle::Type_000, 1, 0.2f},
        {HurlesStyle::Type_000, 2, 0.8f}, {HurlesStyle::Type_000, 3, 1.2f},
        {HurlesStyle::Type_000, 5, 2.0f}, {HurlesStyle::Type_001, 2, 0.0f},
        {HurlesStyle::Type_001, 0, 0.0f}, {HurlesStyle::Type_002, 3, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(int(c.style)) + " row " + std::to_string(c.row));
        HurdlesPosition* marker = Marker(c.style, c.row);
        Frame();
        ASSERT_TRUE(Placed(*marker));
        const Vector3 region = RegionOf(*Placed(*marker))->transform()->localPosition();
        EXPECT_EQ(region.x, LoaderAssets::kRegionX);
        EXPECT_EQ(region.y, LoaderAssets::kRegionY);
        EXPECT_NEAR(region.z, LoaderAssets::kRegionZ - c.back, 1e-5f);
    }
}

TEST_F(HurdlesPositionTest, ASecondFillIsRefused) {
    HurdlesPosition* marker = Marker(HurlesStyle::Type_000, 2);
    Frame();
    Transform* group = Placed(*marker);
    ASSERT_TRUE(group);
    const Vector3 region = RegionOf(*group)->transform()->localPosition();

    // Calls the fill step again on a marker that already has its group. A repeat for row 2 would
    // take the region from -3.8 to -4.6, add a second child and list a second hurdle.
    marker->Start();
    EXPECT_EQ(Errors(), std::vector<std::string>{"跨栏已经被加载了一次"});
    EXPECT_EQ(Placed(*marker), group);
    EXPECT_EQ(RegionOf(*group)->transform()->localPosition(), region) << "not moved twice";
    EXPECT_EQ(game.HurdleList.size(), 1u);
}

TEST_F(HurdlesPositionTest, AMissingGroupLeavesOnlyItsRowEmpty) {
    assets.Remove("langanyangshi/Kualan001");
    // Type_002 also loads Kualan001, so this row fails. It is created before the good row, to show
    // that a failure does not stop the markers after it.
    HurdlesPosition* missing = Marker(HurlesStyle::Type_002);
    HurdlesPosition* present = Marker(HurlesStyle::Type_000);
    Frame();
    EXPECT_EQ(Errors(), std::vector<std::string>{"加载失败"});
    EXPECT_EQ(missing->transform()->childCount(), 0);
    ASSERT_TRUE(Placed(*present));
    ASSERT_EQ(game.HurdleList.size(), 1u);
    EXPECT_EQ(game.HurdleList[0].get(), Placed(*present)->Find("Hurdle")->gameObject());
}

TEST_F(HurdlesPositionTest, GoldLevelPlacesRandomPatternsAndRegistersNoHurdle) {
    loader.nowGuanQiaType = GuanQiaType::Gold_Type;
    std::vector<HurdlesPosition*> markers;
    // Styles alternate and rows run from 0 to 11, though a gold level should place its patterns
    // whatever these settings are.
    for (int i = 0; i < 12; ++i)
        markers.push_back(Marker(i % 2 ? HurlesStyle::Type_000 : HurlesStyle::Type_001, i));
    Frame();
    std::set<std::string> drawn;
    for (HurdlesPosition* marker : markers) {
        Transform* gold = Placed(*marker);
        ASSERT_TRUE(gold);
        ExpectSeated(*gold);
        drawn.insert(gold->gameObject()->name());
    }
    // Comparing sets requires that both patterns turn up among the twelve markers and that nothing
    // else does.
    EXPECT_EQ(drawn, (std::set<std::string>{"KuaLanGoldType1", "KuaLanGoldType2"}));
    EXPECT_TRUE(game.HurdleList.empty());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(HurdlesPositionTest, AMissingGoldPatternLogsOneLineAndLeavesTheRowEmpty) {
    loader.nowGuanQiaType = GuanQiaType::Gold_Type;
    // Either pattern may be drawn, so both have to go for every load to fail.
    assets.Remove("langanyangshi/KuaLanGoldType1");
    assets.Remove("langanyangshi/KuaLanGoldType2");
    HurdlesPosition* first = Marker(HurlesStyle::Type_001);
    HurdlesPosition* second = Marker(HurlesStyle::Type_000);
    Frame();
    // One line for each marker. The search text below stops before the digit, since that depends
    // on the draw.
    ASSERT_EQ(Errors().size(), 2u);
    for (const std::string& line : Errors())
        EXPECT_NE(line.find("langanyangshi/KuaLanGoldType"), std::string::npos) << line;
    EXPECT_EQ(first->transform()->childCount(), 0);
    EXPECT_EQ(second->transform()->childCount(), 0);
}

TEST_F(HurdlesPositionTest, MarkersOfALayoutTakeTheirSettingsFromIt) {
    // Level001 of the fixture: a Type_000 row 2, then the last row, Type_003 row 1.
    GameObject* layout =
        engine::Instantiate(engine::Resources::Load<engine::Prefab>("Level/Level001"));
    ASSERT_TRUE(layout);
    Frame();
    const auto* first =
        layout->transform()->Find("Row0")->gameObject()->GetComponent<HurdlesPosition>();
    const auto* last =
        layout->transform()->Find("Row1")->gameObject()->GetComponent<HurdlesPosition>();
    ASSERT_TRUE(first && last);
    ASSERT_TRUE(Placed(*first) && Placed(*last));
    EXPECT_EQ(Placed(*first)->gameObject()->name(), "Kualan000");
    // Row 2 arrived from the layout's data: -3.0 - 0.8 = -3.8.
    EXPECT_NEAR(RegionOf(*Placed(*first))->transform()->localPosition().z,
                LoaderAssets::kRegionZ - 0.8f, 1e-5f);
    EXPECT_EQ(RegionOf(*Placed(*first))->pos, Pos::None);
    EXPECT_EQ(Placed(*last)->gameObject()->name(), "Kualan001");
    EXPECT_EQ(last->nowStyle, HurlesStyle::Type_001);
    EXPECT_EQ(RegionOf(*Placed(*last))->pos, Pos::TheLastPos);
    // This marker has row 1, but its Type_003 became Type_001, so the region stays exactly at the
    // template's z.
    EXPECT_EQ(RegionOf(*Placed(*last))->transform()->localPosition().z, LoaderAssets::kRegionZ);
    EXPECT_EQ(game.HurdleList.size(), 2u);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
