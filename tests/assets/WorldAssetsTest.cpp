// The race world's committed assets (written by tools/worldgen): the level layouts as
// the loader creates them and obstacle placement fills them, the gold patterns, the
// runner models and wings, the runner's and the hurdle's animators, the race scene's
// wiring, and the shipped profile's camera shots against that world.
//
// Where a rule has an owner in the game, the owner is the oracle: placement is done by
// HurdlesPosition itself, a model's mover and effect nodes are compared with what
// BuildPlayer equips, resource paths are formed with the loader's own formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/JsonFile.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/services/Format.h"
#include "flow/BuildPlayer.h"
#include "flow/CamerasController.h"
#include "flow/HurdlesPosition.h"
#include "flow/RunnerGameController.h"
#include "flow/RunnerLoadController.h"
#include "progress/ContentManifest.h"
#include "progress/GameData.h"
#include "race/CheckPiont.h"
#include "race/CheckPiontOut.h"
#include "race/Effect.h"
#include "race/Gold.h"
#include "race/Hurdle.h"
#include "race/HurdleParent.h"
#include "race/JumpRegion.h"
#include "race/PlayerController.h"
#include "race/PlayerInfo.h"
#include "race/RankCheckPoint.h"
#include "shop/ShopPreview.h"
#include "tests/engine/services/CapturedLog.h"

namespace {

using engine::Aabb;
using engine::GameObject;
using engine::Vector3;
using nlohmann::json;

// Loads the shipped assets in two ways: as raw json, to read names and references, and as live
// objects in a test world, to measure volumes, poses and views. The fixture first reads the lanes
// from the race scene, the mover's reach from runner model 0 and the speeds from the profile, and
// the tests compare world bounds and screen points with those three. Layouts whose markers must be
// filled need a world frame after they are created. The camera tests add a flow controller and a
// camera on top of the same fixture. Time moves in steps of kFrame, in seconds.
constexpr float kFrame = 1.0f / 60.0f;
const char* const kRaceScene = "Scenes/Race";
const char* const kRunnerController = "Anim/Runner";

// A file that cannot be read or parsed comes back as a null json and not as a failure here, so
// callers find out when they look for their keys.
json RawAsset(const std::string& path) {
    const auto document = engine::JsonFile::Read(engine::Resources::Root() + "/" + path + ".json");
    return document ? *document : json();
}

// The loader's path of a layout: "Level/Level{0}" with the level padded to three digits.
std::string LayoutPath(int level) {
    // Two formats in a row: the inner one pads the number, so level 7 becomes "007", and the outer
    // one puts that text into the loader's pattern, giving "Level/Level007".
    return engine::Format::Composite(RunnerLoadController::LoadLevelGoPath,
                                     engine::Format::Composite("{0:D3}", level));
}

// The gold layout shares the loader's pattern but has a word where the others have a number, so it
// gives "Level/Level_Gold" and has to be listed apart from the numbered levels.
std::string GoldLayoutPath() {
    return engine::Format::Composite(RunnerLoadController::LoadLevelGoPath, "_Gold");
}

// World-space and axis-aligned, so the node's position, turn and scale are already in the result
// and two volumes can be compared by their min and max alone.
Aabb BoundsOf(const engine::Collider& collider) {
    return collider.WorldShape().Bounds();
}

// A runner's mover, from the first runner model: where it reaches from its pivot.
struct Body {
    // Offsets from the runner's pivot, not world positions: back and front along z, bottom and top
    // along y. A mover with center.y 1 and height 2 gives bottom 0 and top 2. SetUp fills the
    // struct by position, so the order of these fields matters.
    float back = 0, front = 0, bottom = 0, top = 0, radius = 0;
};

// A runner standing at a point, as the camera must show it: feet, middle, head.
struct Standing {
    Vector3 feet, middle, head;
};

// Birth points of the race scene, the player's first: the lanes of the track.
std::vector<Vector3> BirthPoints() {
    const json scene = RawAsset(kRaceScene);
    // The loader component refers to its birth points by object name, and it may stand before or
    // after them in the file. All root positions are therefore collected in a first pass and the
    // references resolved in a second. An object without a position counts as standing at the
    // origin.
    std::map<std::string, Vector3> roots;
    for (const json& object : scene["objects"]) {
        const json position = object.value("position", json::array({0, 0, 0}));
        roots[object["name"]] = Vector3(position[0], position[1], position[2]);
    }
    std::vector<Vector3> births;
    for (const json& object : scene["objects"])
        for (const json& component : object.value("components", json::array()))
            if (component["type"] == "RunnerLoadController") {
                // The player's point goes in first, because the tests take births_[0] as the
                // player's lane and the later entries as the NPC lanes. The at() lookup throws on
                // a reference that names no root object, so a broken name cannot turn into a lane
                // at the origin.
                births.push_back(roots.at(component["PlayerBorn"]["ref"]));
                for (const json& npc : component["NPCBorn"]) births.push_back(roots.at(npc["ref"]));
            }
    return births;
}

class WorldAssets : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before any camera is asked for a screen point: the framing tests compare projected
        // points with this width and height.
        engine::Screen::SetSize(1080, 1920);  // the portrait reference screen
        births_ = BirthPoints();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may index
        // births_[0] and births_[1] without checking the size again.
        ASSERT_EQ(births_.size(), 5u) << "the player and four NPC lanes";
        GameObject* model =
            Spawn(engine::Format::Composite(RunnerLoadController::LoadPlayerGoPath, 0));
        ASSERT_TRUE(model);
        const auto* mover = model->GetComponent<engine::CharacterController>();
        ASSERT_TRUE(mover);
        // Filled in the order of Body's fields: back, front, bottom, top, radius. The mover is
        // treated as equally deep and wide, its radius to both sides of the centre, while the
        // height is split evenly above and below it.
        body_ = {mover->center.z - mover->radius, mover->center.z + mover->radius,
                 mover->center.y - mover->height / 2, mover->center.y + mover->height / 2,
                 mover->radius};
        profile_ = engine::Resources::Load<PlayerInfo>("PlayerInfo");
        ASSERT_TRUE(profile_);
    }

    // Runs after a failed SetUp too, so the screen size, which is shared by the whole process,
    // does not leak into the next test.
    void TearDown() override { engine::Screen::SetSize(screenWidth_, screenHeight_); }

    // Without a parent the copy becomes a root of the current world. Callers assert the result
    // before they use it, which is where a prefab that did not load shows up.
    GameObject* Spawn(const std::string& path, engine::Transform* parent = nullptr) {
        return engine::Instantiate(engine::Resources::Load<engine::Prefab>(path), parent);
    }

    // A layout as the loader creates it, its rows filled by their markers' scene start
    // (a normal level: no loader in this world says otherwise).
    GameObject* PlacedLayout(const std::string& path) {
        // A null layout skips the frame and goes back to the caller, whose own assertion reports
        // it. Tests that read just the markers use Spawn instead and see the layout as it was
        // written, with its rows still empty.
        GameObject* layout = Spawn(path);
        if (layout) world_.Frame(kFrame, kFrame);
        return layout;
    }

    // The deepest volume a mover at top speed could cross in two physics steps.
    float TwoStepDepth() const {
        // Top speed is 10 * TopSpeed² * step units per second, so one step covers that times step
        // again, and the leading 2 makes it two steps. With TopSpeed 10 and a step of 0.02 the
        // speed is 20 units a second, one step covers 0.4 and the result is 0.8.
        const float step = engine::Time::fixedDeltaTime();
        return 2 * 10 * profile_->TopSpeed * profile_->TopSpeed * step * step;
    }

    // Whether a volume reaches over every lane and the whole height of a runner there.
    bool CoversEveryRunner(const Aabb& box) const {
        // Checks x and y for each lane and leaves z alone, since depth along the track has its own
        // test. For a lane at x = 1 and a radius of 0.3 the box must span at least 0.7 to 1.3; an
        // edge that just touches still counts as covered.
        for (const Vector3& lane : births_)
            if (box.min.x > lane.x - body_.radius || box.max.x < lane.x + body_.radius ||
                box.min.y > lane.y + body_.bottom || box.max.y < lane.y + body_.top)
                return false;
        // Reached when no lane stuck out on any side. With an empty births_ this would hold for
        // any box, which is why SetUp insists on five lanes first.
        return true;
    }

    // The mover reaches down to the feet; a runner model stands 1.8 tall.
    Standing RunnerAt(const Vector3& pivot) const {
        // The z offset is the middle of back and front, so the three points stand on the mover's
        // axis and not on the pivot. The feet are lifted by 0.02 from the mover's bottom, while
        // the middle and head are measured from the bottom itself.
        const Vector3 feet = pivot + Vector3(0, body_.bottom, (body_.back + body_.front) / 2);
        return {feet + Vector3(0, 0.02f, 0), feet + Vector3(0, 0.9f, 0),
                feet + Vector3(0, 1.8f, 0)};
    }

    // Initialised while the fixture is constructed, which is before SetUp changes the screen, so
    // both values still hold the size to restore.
    const int screenWidth_ = engine::Screen::width();
    const int screenHeight_ = engine::Screen::height();
    // Declared before world_, so it is constructed earlier and destroyed later: the log capture
    // spans the world's whole life, including its destruction.
    log_test::CapturedLog log_;
    engine::World world_;
    std::vector<Vector3> births_;
    Body body_;
    std::shared_ptr<PlayerInfo> profile_;
};

// The centre of a volume along the track. Using it in place of an edge makes the order checks
// independent of how deep the finish volume is.
float MiddleZ(const Aabb& box) {
    return (box.min.z + box.max.z) / 2;
}

// Matches any part of a name, so a suffix or prefix added to a node does not hide it. The same
// looseness means that a second node with the text in its name raises the count, which the finish
// test relies on to find duplicates.
std::vector<GameObject*> NamedLike(GameObject* root, const std::string& part) {
    std::vector<GameObject*> found;
    for (engine::Transform* node : root->GetComponentsInChildren<engine::Transform>(true))
        if (node->gameObject()->name().find(part) != std::string::npos)
            found.push_back(node->gameObject());
    return found;
}

// Folds three cases into one null: no object, no box on it, or a box that is not a trigger.
// Callers can pass an unchecked pointer and need a single assertion afterwards.
const engine::BoxCollider* TriggerOf(const GameObject* object) {
    const auto* box = object ? object->GetComponent<engine::BoxCollider>() : nullptr;
    return box && box->isTrigger ? box : nullptr;
}

// Sorted by world z, the running direction, so index i is the i-th row a runner meets and back()
// is the row nearest the finish, whatever order the nodes have in the asset.
std::vector<HurdlesPosition*> MarkersByZ(GameObject* layout) {
    auto markers = layout->GetComponentsInChildren<HurdlesPosition>(true);
    std::sort(markers.begin(), markers.end(), [](HurdlesPosition* a, HurdlesPosition* b) {
        return a->transform()->position().z < b->transform()->position().z;
    });
    return markers;
}

// How long the longest clip with an exit-time way back to "run" plays before it leaves.
float LongestJumpSeconds(const engine::AnimatorController& controller) {
    // Stays 0 when no transition qualifies, and the spacing check that uses the result then asks
    // just for some positive gap between rows.
    float longest = 0;
    for (const auto& t : controller.transitions) {
        // Transitions without an exit time are left out, because they depend on conditions and say
        // nothing about how long a clip plays.
        if (t.to != "run" || !t.hasExitTime) continue;
        const auto from = controller.FindState(t.from);
        const auto* clip = from ? controller.FindClip(controller.states[*from].clip) : nullptr;
        // The exit time is a share of the clip, so it is multiplied by the length to get seconds:
        // 0.9 of a clip of 1.2 seconds is 1.08. A transition whose state or clip cannot be found
        // is passed over.
        if (clip) longest = std::max(longest, t.exitTime * clip->length);
    }
    return longest;
}

// The numbered levels run from 0, the guided race, up to and including MaxLevel(), and the gold
// layout follows at the end.
std::vector<std::string> AllLayoutPaths() {
    std::vector<std::string> paths;
    for (int level = 0; level <= GameData::MaxLevel(); ++level) paths.push_back(LayoutPath(level));
    paths.push_back(GoldLayoutPath());
    return paths;
}

// Looks at the disk and does not load the asset, so it can also be asked about an index that
// should not exist.
bool Shipped(const std::string& path) {
    return std::filesystem::is_regular_file(engine::Resources::Root() + "/" + path + ".json");
}

// The counts the game reads are those of the files the generator wrote, no more.
TEST_F(WorldAssets, TheManifestCountsTheShippedContent) {
    const auto model = [](int i) {
        return engine::Format::Composite(RunnerLoadController::LoadPlayerGoPath, i);
    };
    const auto wing = [](int i) {
        return engine::Format::Composite(RunnerLoadController::LoadWingGoPath, i);
    };
    // Both first and last are included in the range. Layouts and runner models count from 0 and
    // wings from 1, so with MaxSkinNum() 4 the models are 0 to 3, while MaxWingNum() 4 means wings
    // 1 to 4.
    struct Kind {
        const char* name;
        std::function<std::string(int)> path;
        int first, last;
    };
    const Kind kinds[] = {{"layouts", LayoutPath, 0, GameData::MaxLevel()},
                          {"runner models", model, 0, GameData::MaxSkinNum() - 1},
                          {"wings", wing, 1, GameData::MaxWingNum()}};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        EXPECT_GT(kind.last, kind.first);
        for (int i = kind.first; i <= kind.last; ++i) EXPECT_TRUE(Shipped(kind.path(i))) << i;
        // The index just past the end must have no file. Without this check an asset added without
        // raising its count would pass unnoticed, although the game would never reach it through
        // the count.
        EXPECT_FALSE(Shipped(kind.path(kind.last + 1)));
    }
    EXPECT_TRUE(Shipped(GoldLayoutPath()));
    // Must be a valid position within one block of levels: with a kLevelBlock of 5, the values 0
    // to 4 pass, and -1 or 5 would match no position in a block.
    const int gold = ContentManifest::Shipped().GoldLevel;
    EXPECT_TRUE(gold >= 0 && gold < GameData::kLevelBlock) << "some level is a gold level";
}

// Works on layouts as written, with no frame run, so the values compared are those stored in the
// asset and not something a marker set at scene start.
TEST_F(WorldAssets, EveryLayoutEndsWithOneFinishAndItsLastRowMarkedLast) {
    for (const std::string& path : AllLayoutPaths()) {
        SCOPED_TRACE(path);
        GameObject* layout = Spawn(path);
        ASSERT_TRUE(layout);
        const std::vector<HurdlesPosition*> markers = MarkersByZ(layout);
        ASSERT_FALSE(markers.empty());
        // Row i must be TheLastPos exactly when i + 1 equals the count. With four rows, rows 0 to
        // 2 must be None and row 3 TheLastPos; a single row is its own last row.
        for (size_t i = 0; i < markers.size(); ++i)
            EXPECT_EQ(markers[i]->nowPos, i + 1 == markers.size() ? Pos::TheLastPos : Pos::None)
                << "row " << i;

        const std::vector<GameObject*> finishes = NamedLike(layout, "TheEnd");
        ASSERT_EQ(finishes.size(), 1u);
        const auto* finish = TriggerOf(finishes[0]);
        ASSERT_TRUE(finish);
        const float finishZ = MiddleZ(BoundsOf(*finish));
        EXPECT_TRUE(CoversEveryRunner(BoundsOf(*finish)));
        // The finish is compared with the marker of the last row, not with its hurdle, because the
        // rows are still empty at this point.
        EXPECT_GT(finishZ, markers.back()->transform()->position().z);

        const auto checkpoints = layout->GetComponentsInChildren<RankCheckPoint>(true);
        EXPECT_FALSE(checkpoints.empty());
        for (const RankCheckPoint* checkpoint : checkpoints) {
            const auto* box = TriggerOf(checkpoint->gameObject());
            ASSERT_TRUE(box) << checkpoint->gameObject()->name();
            EXPECT_TRUE(CoversEveryRunner(BoundsOf(*box))) << checkpoint->gameObject()->name();
            // A rank checkpoint has to begin beyond the front of a runner at the start line, or
            // the runner would stand inside it before the race. Its far end must lie before the
            // middle of the finish volume, so that ranks are taken before the race ends.
            EXPECT_GT(BoundsOf(*box).min.z, births_[0].z + body_.front);
            EXPECT_LT(BoundsOf(*box).max.z, finishZ);
        }
    }
}

// Collects three lists with one entry per level, in order, and then checks rules between them. The
// assertions inside the loop are fatal, so the index into a list always equals the level number
// when the rules below run.
TEST_F(WorldAssets, HurdleRowsAndTracksGrowWithTheLevel) {
    std::vector<size_t> rows;
    std::vector<float> finishes;
    std::vector<std::set<HurlesStyle>> styles;
    for (int level = 0; level <= GameData::MaxLevel(); ++level) {
        GameObject* layout = Spawn(LayoutPath(level));
        ASSERT_TRUE(layout) << level;
        std::set<HurlesStyle> used;
        for (const HurdlesPosition* marker : MarkersByZ(layout)) used.insert(marker->nowStyle);
        rows.push_back(MarkersByZ(layout).size());
        styles.push_back(used);
        const std::vector<GameObject*> finish = NamedLike(layout, "TheEnd");
        ASSERT_FALSE(finish.empty()) << level;
        // Takes the node's position and not its volume, which is enough here because the track
        // lengths are compared with each other alone.
        finishes.push_back(finish.front()->transform()->position().z);
    }
    // The guided race pauses at two Great and three Perfect regions: five hurdles.
    EXPECT_GE(rows[0], 5u);
    // Styles are gathered in a set, so the size is the number of different hurdle styles however
    // many rows use them.
    EXPECT_EQ(styles[0].size(), 1u) << "the guided race teaches one hurdle";
    EXPECT_GE(rows[1], 3u);
    EXPECT_LE(rows[1], 5u);
    // Indexing with 20 presupposes that MaxLevel() is at least 20, just as the checks above
    // presuppose a level 1.
    EXPECT_GE(rows[20], 11u);
    for (int level = 2; level <= GameData::MaxLevel(); ++level)
        EXPECT_GE(rows[level], rows[level - 1]) << level;
    // More hurdles, a longer track.
    for (int a = 1; a <= GameData::MaxLevel(); ++a)
        for (int b = a + 1; b <= GameData::MaxLevel(); ++b)
            if (rows[b] > rows[a]) {
                // Compares all pairs of levels, not just neighbours, and starts at level 1, so the
                // guided race is left out. With rows 5, 5 and 6 the third track must be longer
                // than both others, while the first two may have any lengths relative to each
                // other.
                EXPECT_GT(finishes[b], finishes[a]) << a << " and " << b;
            }
    for (int level = 6; level <= GameData::MaxLevel(); ++level)
        EXPECT_EQ(styles[level].size(), 2u) << "level " << level << " mixes both hurdle styles";
}

// One hurdle group as placed in a layout, with its volumes' world bounds.
struct PlacedGroup {
    // The two pointers refer to components of the spawned layout and hold as long as it lives; the
    // bounds are copies. GroupsOf fills the struct by position, so its array of boxes must keep
    // the order checkIn, perfect, great, hurdle, checkOut.
    const HurdleParent* group = nullptr;
    const HurdlesPosition* marker = nullptr;
    Aabb checkIn, perfect, great, hurdle, checkOut;
};

// Gathers instead of asserting, because gtest's fatal assertions cannot be used in a function that
// returns a value. A faulty group is described in faults and left out of the result, so the caller
// has to look at both.
std::vector<PlacedGroup> GroupsOf(GameObject* layout, std::vector<std::string>& faults) {
    std::vector<PlacedGroup> out;
    for (const HurdleParent* group : layout->GetComponentsInChildren<HurdleParent>(true)) {
        // The parent of a group is the row's marker object, since placement hangs the group under
        // its marker. Its name tells which row a fault belongs to.
        const std::string name = group->transform()->parent()->gameObject()->name();
        const auto fault = [&](const std::string& what) { faults.push_back(name + ": " + what); };
        if (!group->nowHandle || !group->region) {
            fault("the group does not link its hurdle and its region");
            // Skips the rest because the code below dereferences both links.
            continue;
        }
        // The group links its Perfect region directly but not its Great one, so that one is
        // searched for by type. It stays null if there is none and then ends up in the trigger
        // fault below.
        const GameObject* great = nullptr;
        for (const JumpRegion* region :
             group->gameObject()->GetComponentsInChildren<JumpRegion>(true))
            if (region->jumpRegionType == JumpRegionType::GreateJumpRegion)
                great = region->gameObject();
        const auto* in = group->gameObject()->GetComponentInChildren<CheckPiont>(true);
        const auto* exit = group->gameObject()->GetComponentInChildren<CheckPiontOut>(true);
        // The order here is the order in which a runner meets the volumes, and it is repeated when
        // the result is built. TriggerOf accepts null, so a part that was not found and a part
        // without a trigger end up as the same null entry.
        const std::array<const engine::BoxCollider*, 5> boxes{
            TriggerOf(in ? in->gameObject() : nullptr), TriggerOf(group->region->gameObject()),
            TriggerOf(great), TriggerOf(group->nowHandle->gameObject()),
            TriggerOf(exit ? exit->gameObject() : nullptr)};
        if (std::any_of(boxes.begin(), boxes.end(), [](const auto* b) { return !b; })) {
            fault("a checkpoint, region or hurdle without its trigger volume");
            continue;
        }
        out.push_back({group,
                       group->transform()->parent()->gameObject()->GetComponent<HurdlesPosition>(),
                       BoundsOf(*boxes[0]), BoundsOf(*boxes[1]), BoundsOf(*boxes[2]),
                       BoundsOf(*boxes[3]), BoundsOf(*boxes[4])});
    }
    return out;
}

// Needs the layouts with their rows filled, so each one gets a frame before its groups are
// measured. The first half checks the order of volumes within a row, the second the distance from
// one row to the next.
TEST_F(WorldAssets, PlacedJumpZonesOpenAtTheirRegionsAndCloseBehindTheHurdle) {
    for (int level = 0; level <= GameData::MaxLevel(); ++level) {
        SCOPED_TRACE(LayoutPath(level));
        GameObject* layout = PlacedLayout(LayoutPath(level));
        ASSERT_TRUE(layout);
        std::vector<std::string> faults;
        const std::vector<PlacedGroup> groups = GroupsOf(layout, faults);
        // Catches rows that stayed empty as well as groups dropped for a fault, which the order
        // checks below would otherwise pass over in silence.
        EXPECT_EQ(groups.size(), MarkersByZ(layout).size()) << "every row holds its group";
        for (const PlacedGroup& g : groups) {
            SCOPED_TRACE(g.group->transform()->parent()->gameObject()->name());
            EXPECT_EQ(g.group->region->jumpRegionType, JumpRegionType::PrefectJumpRegion)
                << "placement gives its pos to the Perfect region, where a flight starts";
            EXPECT_EQ(g.group->region->pos, g.marker->nowPos);
            // In running order: zone opens (where Perfect starts, so an NPC's quick jump
            // timer is never met by a lead-in), Perfect, Great, a gap, hurdle, zone closes.
            constexpr float kPlacementRounding = 1e-4f;
            // The two volumes may start at the same z, and their world positions come out of
            // separate float sums, so an exact comparison could fail by a rounding error.
            EXPECT_LE(g.checkIn.min.z, g.perfect.min.z + kPlacementRounding);
            EXPECT_LT(g.perfect.min.z, g.great.min.z);
            // The runner reaches the Great region before it leaves the Perfect one, so
            // no take-off between them is graded too late.
            EXPECT_GE(g.perfect.max.z - body_.back, g.great.min.z - body_.front);
            // A strict gap before and after the hurdle: the Great region must not reach into the
            // hurdle, and the zone must not close while the hurdle's volume is still going on.
            EXPECT_LT(g.great.max.z, g.hurdle.min.z);
            EXPECT_LT(g.hurdle.max.z, g.checkOut.min.z);
            for (const Aabb* box : {&g.checkIn, &g.perfect, &g.great, &g.hurdle, &g.checkOut})
                EXPECT_TRUE(CoversEveryRunner(*box));
            const auto* animator =
                g.group->nowHandle->gameObject()->GetComponent<engine::Animator>();
            // Fatal, because the next check dereferences the controller. The "Down" parameter is
            // the one the hurdle animator test sets to make the hurdle fall.
            ASSERT_TRUE(animator && animator->runtimeAnimatorController());
            EXPECT_TRUE(animator->runtimeAnimatorController()->FindParameter("Down"));
            EXPECT_GT(g.group->nowHandle->transform()->childCount(), 1) << "the knock effect";
        }
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(faults.empty()) << faults.front();
        // A runner that takes off as late as at a hurdle is back in "run" (one jump
        // clip later) before it reaches the next hurdle's Perfect region.
        const auto controller =
            engine::Resources::Load<engine::AnimatorController>(kRunnerController);
        ASSERT_TRUE(controller);
        const float longestJump = LongestJumpSeconds(*controller);
        const float step = engine::Time::fixedDeltaTime();
        // Speed per second, so it lacks the second factor of step that TwoStepDepth has. With 20
        // units a second and a longest jump of 1.08 seconds, rows need more than 21.6 units from
        // the start of one hurdle to the next Perfect region.
        const float perSecond = 10 * profile_->TopSpeed * profile_->TopSpeed * step;  // top speed
        for (size_t i = 1; i < groups.size(); ++i)
            EXPECT_GT(groups[i].perfect.min.z - groups[i - 1].hurdle.min.z, longestJump * perSecond)
                << "row " << i;
    }
}

// Physics looks at the runner once per step, so a volume thinner than the distance covered between
// steps could be passed without being noticed. Two steps leave a whole step in reserve.
TEST_F(WorldAssets, EveryTrackVolumeIsDeeperThanTwoStepsAtTopSpeed) {
    std::vector<GameObject*> roots;
    for (int level = 0; level <= GameData::MaxLevel(); ++level)
        roots.push_back(PlacedLayout(LayoutPath(level)));
    // Spawned without a frame after it, so its rows stay empty here; the coins come in through the
    // two gold patterns, which are loaded on their own.
    roots.push_back(Spawn(GoldLayoutPath()));
    for (int pattern = 1; pattern <= 2; ++pattern)
        roots.push_back(Spawn(engine::Format::Composite(HurdlesPosition::LoadGoldPath, pattern)));
    size_t volumes = 0;
    for (GameObject* root : roots) {
        ASSERT_TRUE(root);
        for (const auto* box : root->GetComponentsInChildren<engine::BoxCollider>(true)) {
            // Solid boxes are skipped: the rule concerns volumes that must notice a passing
            // runner.
            if (!box->isTrigger) continue;
            ++volumes;
            const Aabb bounds = BoundsOf(*box);
            EXPECT_GT(bounds.max.z - bounds.min.z, TwoStepDepth())
                << root->name() << "/" << box->gameObject()->name();
        }
    }
    // Keeps the test from passing on nothing: if the search found no triggers, the loop above
    // would make no comparison at all.
    EXPECT_GT(volumes, 100u);
}

// Has two halves: the rows of the gold layout must share the player's x, and the coins of both
// patterns, seated at such a row, must cross the runner's body.
TEST_F(WorldAssets, GoldRowsLieOnThePlayersLaneAndTheirCoinsInItsWay) {
    GameObject* layout = Spawn(GoldLayoutPath());
    ASSERT_TRUE(layout);
    const Vector3 player = births_[0];
    for (const HurdlesPosition* marker : MarkersByZ(layout))
        EXPECT_NEAR(marker->transform()->position().x, player.x, 1e-3f)
            << marker->gameObject()->name();
    for (int pattern = 1; pattern <= 2; ++pattern) {
        SCOPED_TRACE(pattern);
        // Seated as placement seats it: at the marker, on the player's lane.
        GameObject* row = world_.CreateGameObject("Row");
        // The first row stands for all of them: the checks look at x and y alone, and x has just
        // been shown to be the same for each row.
        row->transform()->SetPosition(MarkersByZ(layout).front()->transform()->position());
        GameObject* coins = Spawn(engine::Format::Composite(HurdlesPosition::LoadGoldPath, pattern),
                                  row->transform());
        ASSERT_TRUE(coins);
        const auto gold = coins->GetComponentsInChildren<Gold>(true);
        EXPECT_GE(gold.size(), 3u);
        for (const Gold* coin : gold) {
            const auto* box = TriggerOf(coin->gameObject());
            ASSERT_TRUE(box);
            const Aabb b = BoundsOf(*box);
            // Overlap of two ranges, tested from both ends, first across the lane and then in
            // height. With the player at x = 0 and a radius of 0.3, a coin from 0.2 to 0.8 is
            // picked up and one from 0.4 to 1.0 is missed. The z range is left out, since the
            // runner passes through it anyway.
            EXPECT_LE(b.min.x, player.x + body_.radius);
            EXPECT_GE(b.max.x, player.x - body_.radius);
            EXPECT_LE(b.min.y, player.y + body_.top);
            EXPECT_GE(b.max.y, player.y + body_.bottom);
        }
    }
}

// Spawns two copies of each model. The first stays as the asset made it and is used for nodes,
// colliders, bones and looks; the second is equipped by BuildPlayer and then carries both the
// asset's and the built components.
TEST_F(WorldAssets, RunnerModelsCarryWhatTheRunnerCodeFinds) {
    // The states the flow and the runner play besides the runner's JumpStateStr.
    const std::vector<std::string> playedStates{"run", "Idle", "Jump_Perfect", "fly", "ArrivedRun"};
    // Holds one sorted description per skin, kept across the loop, so a skin that repeats an
    // earlier one is refused on insertion.
    std::set<std::vector<std::string>> looks;
    for (int skin = 0; skin < GameData::MaxSkinNum(); ++skin) {
        const std::string path =
            engine::Format::Composite(RunnerLoadController::LoadPlayerGoPath, skin);
        SCOPED_TRACE(path);
        GameObject* model = Spawn(path);
        ASSERT_TRUE(model);
        engine::Transform* node = model->transform();
        // Fatal and placed first, because the next check takes the third child by index. The
        // position among the children is part of the rule, not just the name.
        ASSERT_GE(node->childCount(), 3);
        EXPECT_EQ(node->GetChild(2)->gameObject()->name(), "NamePoint");
        ASSERT_TRUE(node->Find("Player/Bip001"));
        engine::Transform* neck = node->Find(RunnerLoadController::WingPath);
        ASSERT_TRUE(neck);
        EXPECT_EQ(neck->childCount(), 3);

        // BuildPlayer equips a second copy of the model: its mover, its effect nodes and
        // its animator must be the ones the asset already carries.
        GameObject* equipped = Spawn(path);
        // BuildPlayer's own AddComponent() adds a mover, an effect component and a runner beside
        // the ones from the asset. Both sets sit on the same object, which is what allows their
        // node links to be compared by identity.
        equipped->AddComponent<BuildPlayer>()->AddComponent();
        const auto movers = equipped->GetComponents<engine::CharacterController>();
        const auto effects = equipped->GetComponents<Effect>();
        const auto runners = equipped->GetComponents<PlayerController>();
        // Exactly two of each: the asset's at index 0 and the built one at index 1, in the order
        // they were added. One would mean that the asset or BuildPlayer did not bring its own.
        ASSERT_EQ(movers.size(), 2u);
        ASSERT_EQ(effects.size(), 2u);
        ASSERT_EQ(runners.size(), 2u);
        EXPECT_EQ(movers[0]->center, movers[1]->center);
        EXPECT_EQ(movers[0]->radius, movers[1]->radius);
        EXPECT_EQ(movers[0]->height, movers[1]->height);
        const Effect& own = *effects[0];
        const Effect& built = *effects[1];
        for (const auto& [field, theirs] :
             std::vector<std::pair<const engine::Ref<GameObject>*, const engine::Ref<GameObject>*>>{
                 {&own.Effect_DIMIAN, &built.Effect_DIMIAN},
                 {&own.Effect_kuaiPao, &built.Effect_kuaiPao},
                 {&own.Effect_manPao, &built.Effect_manPao},
                 {&own.Effect_xuli, &built.Effect_xuli},
                 {&own.Effect_suduxian, &built.Effect_suduxian},
                 {&own.Effect_Xuanzhuan, &built.Effect_Xuanzhuan},
                 {&own.Effect_Luodi, &built.Effect_Luodi}}) {
            // Checked before the comparison, since two empty links would be equal and hide an
            // effect node that neither side found.
            EXPECT_TRUE(field->get());
            EXPECT_EQ(field->get(), theirs->get());
        }
        ASSERT_FALSE(own.TrailList_Hand.empty());
        EXPECT_TRUE(own.TrailList_Hand.front());
        engine::Transform* dust = own.Effect_DIMIAN->transform();
        ASSERT_GT(dust->childCount(), 0);
        EXPECT_TRUE(dust->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>());
        // Particle systems are expected on two levels, the first child of the dust node and that
        // child's own first child. The child counts are asserted before either is fetched by
        // index.
        ASSERT_GT(dust->GetChild(0)->childCount(), 0);
        EXPECT_TRUE(
            dust->GetChild(0)->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>());
        ASSERT_TRUE(runners[0]->playerAnimator);
        EXPECT_EQ(runners[0]->playerAnimator.get(), runners[1]->playerAnimator.get());
        EXPECT_TRUE(runners[0]->Nationality) << "the flag the ranking shows";

        // One collider counts as the runner for the track and as the gold picker.
        int runnerColliders = 0;
        // Searches the first copy, as the equipped one now has its components doubled. The tag has
        // to contain both "Player" and "Body", and the collider must sit on the model's root; a
        // second match deeper in the skeleton would let one runner count twice.
        for (const auto* collider : model->GetComponentsInChildren<engine::Collider>(true)) {
            const std::string& tag = collider->gameObject()->tag();
            if (tag.find("Player") == std::string::npos) continue;
            ++runnerColliders;
            EXPECT_NE(tag.find("Body"), std::string::npos) << tag;
            EXPECT_EQ(collider->gameObject(), model);
        }
        EXPECT_EQ(runnerColliders, 1);

        const auto* closeUp =
            node->Find("Player")->gameObject()->GetComponentInChildren<engine::Camera>(true);
        ASSERT_TRUE(closeUp);
        // The close-up must start switched off, or each runner on the track would bring another
        // active camera into the race.
        EXPECT_FALSE(closeUp->IsEnabled());
        const auto* controller = runners[0]->playerAnimator->runtimeAnimatorController();
        ASSERT_TRUE(controller);
        std::vector<std::string> states = playedStates;
        // The jump names are taken from the runner component itself, so a name added there is
        // checked against the controller without a change here.
        states.insert(states.end(), runners[0]->JumpStateStr.begin(),
                      runners[0]->JumpStateStr.end());
        for (const std::string& state : states) EXPECT_TRUE(controller->FindState(state)) << state;
        const auto* skinned = model->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
        ASSERT_TRUE(skinned);
        EXPECT_EQ(skinned->rootBone.get(), node->Find("Player/Bip001"));
        // The body's bones: every node its clips pose, and nothing that dresses them
        // (a mesh grows no capsule of skin to it).
        const engine::Transform* animated = node->Find("Player");
        std::set<const engine::Transform*> bones;
        for (const auto& bone : skinned->bones) {
            ASSERT_TRUE(bone);
            EXPECT_TRUE(bone->IsChildOf(skinned->rootBone.get()));
            EXPECT_FALSE(bone->gameObject()->GetComponent<engine::MeshRenderer>())
                << bone->gameObject()->name();
            // Kept as a set for the curve check below, where a pose target is looked up once per
            // curve. Null bones have already been refused, so a null can never be found in it.
            bones.insert(bone.get());
        }
        for (const engine::AnimationClip& clip : controller->clips)
            for (const auto& curve : clip.curves) {
                const engine::Transform* posed = animated->Find(curve.path);
                // Curve paths are relative to the "Player" node. The root bone is accepted
                // separately, as it need not be in the list of bones. A path that leads to no node
                // fails as well, because null is neither the root bone nor in the set.
                EXPECT_TRUE(posed == skinned->rootBone.get() || bones.count(posed))
                    << clip.name << " poses " << curve.path << ", no bone of the body";
            }

        // A look is the body's bone radius plus the name and colour of each mesh. It is sorted
        // before it is stored, so two skins that differ just in the order of their nodes count as
        // the same look. Positions and sizes of the meshes are not part of it.
        std::vector<std::string> look{std::to_string(skinned->boneRadius)};
        for (const auto* mesh : model->GetComponentsInChildren<engine::MeshRenderer>(true))
            look.push_back(mesh->gameObject()->name() +
                           engine::Format::Composite("{0},{1},{2}", mesh->color.r, mesh->color.g,
                                                     mesh->color.b));
        std::sort(look.begin(), look.end());
        EXPECT_TRUE(looks.insert(look).second) << "a skin that looks like another";
    }
}

// Seated by the race's loader on the runner, or by the shop on its preview: either way
// the player must see the same wing on the same back.
TEST_F(WorldAssets, WingsSitOnTheBackAndDifferFromEachOther) {
    struct Seat {
        const char* by;
        // A plain function pointer, so the shop's own HangWing and the small lambda for the loader
        // fit in the same table. The neck is passed for the sake of the shop's function; the
        // loader's seating does not use it.
        void (*seat)(engine::Transform& wing, engine::Transform& neck);
    };
    const Seat seats[] = {{"the race's loader",
                           [](engine::Transform& wing, engine::Transform&) {
                               // Local to the neck, so these two values mean the intended place
                               // only once the wing has been parented there, which Spawn does
                               // before the seating is applied.
                               wing.SetLocalPosition(RunnerLoadController::wingPos);
                               wing.SetLocalEulerAngles(RunnerLoadController::wingRotate);
                           }},
                          {"the shop's preview", &ShopPreview::HangWing}};
    std::set<std::vector<std::string>> looks;
    for (int index = 1; index <= GameData::MaxWingNum(); ++index) {
        const std::string path =
            engine::Format::Composite(RunnerLoadController::LoadWingGoPath, index);
        std::vector<std::string> look;
        for (const Seat& seat : seats) {
            SCOPED_TRACE(path + " seated by " + seat.by);
            GameObject* runner =
                Spawn(engine::Format::Composite(RunnerLoadController::LoadPlayerGoPath, 0));
            engine::Transform* neck = runner->transform()->Find(RunnerLoadController::WingPath);
            GameObject* wing = Spawn(path, neck);
            ASSERT_TRUE(wing);
            seat.seat(*wing->transform(), *neck);
            const auto meshes = wing->GetComponentsInChildren<engine::MeshRenderer>(true);
            EXPECT_GE(meshes.size(), 2u);
            engine::Transform* model = runner->transform()->Find("Player");
            // Emptied for each seating, so the look compared at the end comes from the last one
            // alone and does not list each colour twice.
            look.clear();
            float left = 0, right = 0;
            for (const auto* mesh : meshes) {
                // Measured in the space of the "Player" node, where x is across the body and z
                // points forward. The place and turn of the runner in the world drop out, and both
                // seatings are judged by the same numbers.
                const Vector3 at = model->InverseTransformPoint(mesh->transform()->position());
                EXPECT_LT(at.z, model->InverseTransformPoint(neck->position()).z)
                    << "behind the neck";
                // Both extremes start at 0, the body's middle, so a wing that lies entirely on one
                // side leaves the other extreme at 0 and fails the check against 0.1 below.
                left = std::min(left, at.x);
                right = std::max(right, at.x);
                look.push_back(engine::Format::Composite("{0},{1},{2}", mesh->color.r,
                                                         mesh->color.g, mesh->color.b));
            }
            EXPECT_LT(left, -0.1f);
            EXPECT_GT(right, 0.1f);
            // The two extremes must nearly cancel out: -0.4 and 0.38 add up to -0.02 and pass,
            // while -0.4 and 0.2 give -0.2 and fail.
            EXPECT_NEAR(left + right, 0.0f, 0.1f) << "spread evenly over both shoulders";
        }
        std::sort(look.begin(), look.end());
        EXPECT_TRUE(looks.insert(look).second);
    }
}

// The player's close-up films its flight over the line and its run-out after it: the
// whole runner stays on the screen and below the HUD's top row, in every pose.
TEST_F(WorldAssets, CloseUpFramesTheWholeRunnerInItsFlightAndRunOut) {
    // On the 1920-pixel reference height this allows points up to about 1766 pixels from the
    // bottom edge.
    constexpr float kHudTop = 0.92f;  // share of the screen's height below the time pill
    GameObject* runner =
        Spawn(engine::Format::Composite(RunnerLoadController::LoadPlayerGoPath, 0));
    ASSERT_TRUE(runner);
    engine::Transform* model = runner->transform()->Find("Player");
    ASSERT_TRUE(model);
    auto* animator = model->gameObject()->GetComponent<engine::Animator>();
    const auto* camera = runner->GetComponentInChildren<engine::Camera>(true);
    ASSERT_TRUE(animator && camera);
    // The far ends of the body: the top of the head, the hands, the toes.
    const std::string bones = "Bip001/Bip001 Pelvis/";
    const std::string arms = bones + "Bip001 Spine/Bip001 Spine1/Bip001 Neck/";
    // Each offset is in the bone's own space and is turned along with it by TransformPoint: it
    // reaches from the head bone to the crown and from the foot bone to the toes. The hands are
    // taken at the bone itself.
    const std::pair<std::string, Vector3> ends[] = {
        {arms + "Bip001 Head", {0, 0.28f, 0}},
        {arms + "Bip001 L Clavicle/Bip001 L UpperArm/Bip001 L Forearm/Bip001 L Hand", {}},
        {arms + "Bip001 R Clavicle/Bip001 R UpperArm/Bip001 R Forearm/Bip001 R Hand", {}},
        {bones + "Bip001 L Thigh/Bip001 L Calf/Bip001 L Foot", {0, 0, 0.18f}},
        {bones + "Bip001 R Thigh/Bip001 R Calf/Bip001 R Foot", {0, 0, 0.18f}}};
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    for (const char* state : {"fly", "ArrivedRun"}) {
        // Starts the state again for each pass of the loop, so the run-out is sampled from its
        // beginning. The animator is advanced before the first measurement, so no pose from the
        // previous state is checked.
        animator->Play(state);
        std::set<std::string> out;  // each end that leaves the frame, reported once
        for (float t = 0; t < 1.0f; t += kFrame) {
            animator->Advance(kFrame);
            for (const auto& [path, offset] : ends) {
                const engine::Transform* bone = model->Find(path);
                ASSERT_TRUE(bone) << path;
                const Vector3 p = camera->WorldToScreenPoint(bone->TransformPoint(offset));
                // The depth is tested first because a point behind the camera can still project to
                // coordinates that lie on the screen.
                if (p.z > camera->nearClipPlane && p.x >= 0 && p.x <= width && p.y >= 0 &&
                    p.y <= kHudTop * height)
                    continue;
                // The insert succeeds once per body end and state. A limb that is out of frame for
                // half a second is reported at the moment it leaves and not thirty times.
                if (out.insert(path).second)
                    ADD_FAILURE() << state << " at " << t << " s: " << path << " at (" << p.x
                                  << ", " << p.y << ") of " << width << " x " << height;
            }
        }
    }
}

// The world-space box of a cube mesh, turned as its node is.
Aabb CubeBounds(const engine::Transform& node) {
    // The columns of this matrix are the node's axes in world space. Scaling each by its half size
    // and adding up the absolute values gives the box's reach along the world axes. A 2 x 1 x 1
    // cube turned 45 degrees about y reaches 0.707 * 1 + 0.707 * 0.5 = 1.06 in x. This takes the
    // mesh to be a unit cube centred on its node.
    const glm::mat3 turn = glm::mat3_cast(node.rotation());
    const Vector3 half = node.lossyScale() * 0.5f;
    Vector3 reach{0};
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(turn[axis] * half[axis]);
    return {node.position() - reach, node.position() + reach};
}

// Whether the segment a..b passes through the box (slab test).
bool Crosses(const Vector3& a, const Vector3& b, const Aabb& box) {
    // Fractions of the way from a to b, starting with the whole segment. Each axis narrows the
    // range to the part between its two planes. If a is at z = 0, b at z = 10 and the box spans 4
    // to 6, z leaves 0.4 to 0.6, and the other axes must share some of that.
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = b[axis] - a[axis];
        // A segment that runs along the planes has no usable crossing fraction, and dividing by d
        // would blow up. It either lies between the planes for its whole length, and the axis says
        // nothing, or it misses the box.
        if (std::fabs(d) < 1e-6f) {
            if (a[axis] < box.min[axis] || a[axis] > box.max[axis]) return false;
            continue;
        }
        float t0 = (box.min[axis] - a[axis]) / d, t1 = (box.max[axis] - a[axis]) / d;
        // When the segment runs towards smaller values, the far plane is met first, so the two
        // fractions are put back in order.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // Strictly greater, so a segment that just touches an edge counts as crossing. A segment
        // that lies wholly inside the box keeps 0 and 1 and counts too.
        if (enter > leave) return false;
    }
    return true;
}

// Down the whole track of every layout, neither the follow camera nor the player's
// close-up camera enters the finish arch, and nothing of it comes between either
// camera and the player's runner.
TEST_F(WorldAssets, TheCamerasNeverEnterTheFinishArchNorLoseTheRunnerBehindIt) {
    GameObject* runner =
        Spawn(engine::Format::Composite(RunnerLoadController::LoadPlayerGoPath, 0));
    ASSERT_TRUE(runner);
    const auto* closeUp = runner->GetComponentInChildren<engine::Camera>(true);
    ASSERT_TRUE(closeUp);
    const Vector3 birth = births_[0];
    // Calculated once at the start line and then moved by the same step as the camera, since
    // runner and camera travel down the track together.
    const Standing standing = RunnerAt(birth);
    struct Eye {
        const char* name;
        Vector3 fromRunner;  // the camera's position less the runner's pivot
    };
    // The follow camera's world position for a runner at the start line, built from the profile.
    // Taking the birth point off it below turns it into an offset that holds anywhere along the
    // track.
    const Vector3 followPos = profile_->CamertaPos + Vector3(0.5f, 0, -2);
    const Eye eyes[] = {
        {"follow camera", followPos - birth},
        {"close-up", closeUp->transform()->position() - runner->transform()->position()}};
    constexpr float kNear = 0.3f;  // no part of the arch inside the near plane's reach
    for (const std::string& path : AllLayoutPaths()) {
        SCOPED_TRACE(path);
        GameObject* layout = PlacedLayout(path);
        ASSERT_TRUE(layout);
        const engine::Transform* gate = layout->transform()->Find("FinishGate");
        ASSERT_TRUE(gate);
        std::vector<std::pair<std::string, Aabb>> parts;
        // The boxes are copied out with their names before the sweep, so the long inner loop
        // neither searches the hierarchy nor works out a turned box again.
        for (const engine::MeshRenderer* mesh :
             gate->gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
            parts.push_back({mesh->gameObject()->name(), CubeBounds(*mesh->transform())});
        ASSERT_FALSE(parts.empty());
        const float finish = gate->position().z;
        for (const Eye& eye : eyes) {
            std::set<std::string> faults;  // each part reported once per camera
            // Sweeps the runner from 25 units before the arch to 15 beyond it in steps of 0.1,
            // about 400 positions. It goes on past the line because the runner still has to be
            // seen during its run-out.
            for (float z = finish - 25; z < finish + 15; z += 0.1f) {
                // The shift from the birth point that puts the runner at z; x and height stay
                // those of the player's lane. It is added to the camera and to the sight points
                // alike.
                const Vector3 step{0, 0, z - birth.z};
                const Vector3 camera = birth + step + eye.fromRunner;
                for (const auto& [name, box] : parts) {
                    // Widened by the margin on all sides for the test of entering alone. The sight
                    // lines use the plain box, since a part close to the line of sight does not
                    // hide anything yet.
                    const Aabb reach{box.min - Vector3(kNear), box.max + Vector3(kNear)};
                    const bool inside = reach.Overlaps({camera, camera});
                    const bool hides = Crosses(camera, standing.middle + step, box) ||
                                       Crosses(camera, standing.head + step, box);
                    // The set is touched only after a fault has been found, because the insert
                    // stands last in the condition. When a part is both entered and in the way,
                    // the message speaks of entering.
                    if ((inside || hides) && faults.insert(name).second)
                        ADD_FAILURE()
                            << eye.name << (inside ? " enters " : " loses the runner behind ")
                            << name << " at runner z " << birth.z + step.z;
                }
            }
        }
        // Layouts would otherwise pile up in the world, and each later frame would run all the
        // earlier ones as well. The boxes in parts are copies, so nothing here still refers to the
        // layout.
        world_.Destroy(layout);
    }
}

// The screen rectangle a runner model covers through a camera: its skeleton's nodes,
// each widened by the body's reach around it.
struct ScreenBox {
    // Starts inside out, so the first node sets all four edges. A box that never received a node
    // overlaps nothing, as its left edge lies to the right of everything.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    bool Overlaps(const ScreenBox& o) const {
        // The rectangles must share an area: with strict comparisons, two that just touch along an
        // edge are still apart.
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

ScreenBox Covered(const GameObject& runner, const engine::Camera& camera) {
    constexpr float kReach = 0.16f;  // limbs, head and shoes around their bones, metres
    ScreenBox box;
    const auto* body = runner.GetComponentInChildren<engine::SkinnedMeshRenderer>();
    for (const auto& bone : body->bones) {
        const Vector3 at = camera.WorldToScreenPoint(bone->position());
        // Projects a second point, kReach to the camera's right, to learn how many pixels that
        // distance makes at this bone's depth. A bone near the camera is thereby widened more than
        // a distant one. The same pixel reach is used for all four edges.
        const Vector3 side =
            camera.WorldToScreenPoint(bone->position() + camera.transform()->right() * kReach);
        const float r = std::fabs(side.x - at.x);
        box.left = std::min(box.left, at.x - r);
        box.right = std::max(box.right, at.x + r);
        box.bottom = std::min(box.bottom, at.y - r);
        box.top = std::max(box.top, at.y + r);
    }
    return box;
}

// In the flight close-up the runner in the next lane is never drawn over the flying
// player, whether it runs ahead of or behind the flight.
TEST_F(WorldAssets, TheCloseUpKeepsTheNextLaneApartFromTheFlight) {
    const std::string path = engine::Format::Composite(RunnerLoadController::LoadPlayerGoPath, 0);
    GameObject* player = Spawn(path);
    GameObject* neighbour = Spawn(path);
    ASSERT_TRUE(player && neighbour);
    const auto* closeUp = player->GetComponentInChildren<engine::Camera>(true);
    ASSERT_TRUE(closeUp);
    const auto animatorOf = [](GameObject* runner) {
        return runner->transform()->Find("Player")->gameObject()->GetComponent<engine::Animator>();
    };
    animatorOf(player)->Play("fly");
    animatorOf(neighbour)->Play("run");
    // The close-up camera is part of the player's model, so it moves to the lane with it. The
    // neighbour is placed relative to the first NPC lane.
    player->transform()->SetPosition(births_[0]);
    for (const float ahead : {-12.0f, -8.0f, -5.0f, -3.0f, -2.0f, -1.0f, 0.0f, 1.0f, 2.0f, 3.0f}) {
        neighbour->transform()->SetPosition(births_[1] + Vector3(0, 0, ahead));
        // Samples every fourth frame, about twelve poses for each distance. The animators are not
        // restarted when the distance changes, so the two motions run on and meet in different
        // phases from one distance to the next.
        for (float t = 0; t < 0.8f; t += 4 * kFrame) {
            animatorOf(player)->Advance(4 * kFrame);
            animatorOf(neighbour)->Advance(4 * kFrame);
            const ScreenBox flight = Covered(*player, *closeUp);
            const ScreenBox next = Covered(*neighbour, *closeUp);
            // Fatal, so the first overlap ends the test with its numbers and the many poses after
            // it do not repeat the same complaint.
            ASSERT_FALSE(flight.Overlaps(next))
                << "the next lane " << ahead << " ahead, at " << t << " s: flight x " << flight.left
                << ".." << flight.right << ", next lane x " << next.left << ".." << next.right;
        }
    }
}

// Drives the animators by hand, without world frames. The first half plays each jump until it
// hands over to "run"; the second half flips the hurdle's "Down" flag both ways.
TEST_F(WorldAssets, JumpsLandBeforeTheirClipLeavesForRunAndHurdlesFallOnDown) {
    const auto controller = engine::Resources::Load<engine::AnimatorController>(kRunnerController);
    ASSERT_TRUE(controller);
    EXPECT_TRUE(controller->Problems().empty()) << controller->Problems().front();
    PlayerController runner;  // the jump names the runner plays
    std::vector<std::string> jumps = runner.JumpStateStr;
    jumps.push_back("Jump_Perfect");
    for (const std::string& jump : jumps) {
        SCOPED_TRACE(jump);
        // A new object for each jump, so no time or state is carried over from the jump before.
        auto* animator = world_.CreateGameObject("Runner")->AddComponent<engine::Animator>();
        animator->SetController(controller);
        animator->Play(jump);
        animator->Advance(kFrame);
        bool landed = false;
        int frames = 0;
        // Gives up after 600 frames, ten seconds of play, so a clip with no way back to "run" ends
        // in a failed check and not in an endless loop.
        for (; frames < 600; ++frames) {
            const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
            if (info.IsName("run")) break;
            // Between the jump and "run" no other state may come up. One that did would end the
            // test here instead of being taken for part of the jump.
            ASSERT_TRUE(info.IsName(jump));
            // The runner's landing check, on the clip's own state.
            if (info.normalizedTime >= 0.6f * info.length) landed = true;
            animator->Advance(kFrame);
        }
        EXPECT_TRUE(landed) << "the runner lands before the clip returns to run";
        EXPECT_LT(frames, 600) << "the clip returns to run";
    }

    const auto hurdle = engine::Resources::Load<engine::AnimatorController>("Anim/Hurdle");
    ASSERT_TRUE(hurdle);
    EXPECT_TRUE(hurdle->Problems().empty()) << hurdle->Problems().front();
    auto* bar = world_.CreateGameObject("Hurdle")->AddComponent<engine::Animator>();
    bar->SetController(hurdle);
    // The state is remembered by its hash and not by name, so the check holds whatever the
    // hurdle's states are called.
    const int standing = bar->GetCurrentAnimatorStateInfo(0).fullPathHash;
    bar->SetBool("Down", true);
    bar->Advance(kFrame);
    EXPECT_NE(bar->GetCurrentAnimatorStateInfo(0).fullPathHash, standing);
    bar->SetBool("Down", false);
    bar->Advance(kFrame);
    // Back in the very same state one frame after the flag is cleared, so a hurdle can be stood up
    // again and reused.
    EXPECT_EQ(bar->GetCurrentAnimatorStateInfo(0).fullPathHash, standing);
}

// The object at a path of a scene file, or null.
const json* FindIn(const json& scene, const std::string& path) {
    // Holds the list of siblings to search next: first the scene's root objects, then the children
    // of each object found. The returned pointer leads into the scene, so the caller has to keep
    // the scene alive.
    const json* level = &scene["objects"];
    const json* found = nullptr;
    size_t start = 0;
    // Walks the path one name at a time. In "Track/Gate" the first name ends at 5 and the next
    // starts at 6; the last ends at the path's length, 10, and start becomes 11, which stops the
    // loop. The comparison includes equality, so a path that ends in a slash looks for one more,
    // empty name.
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, slash - start);
        found = nullptr;
        for (const json& object : *level)
            if (object.value("name", "") == name) {
                // The first sibling with the name wins, as the search stops there.
                found = &object;
                break;
            }
        if (!found) return nullptr;
        // Static, because level keeps pointing at it in the next pass. An object without children
        // then simply offers an empty list, and the next name is not found.
        static const json none = json::array();
        level = found->contains("children") ? &(*found)["children"] : &none;
        start = slash + 1;
    }
    return found;
}

// Objects need not have any components, and indexing a const json with a key it lacks is not
// allowed, so the key is looked up with find. The first component of the type is returned.
const json* ComponentIn(const json& object, const std::string& type) {
    const auto components = object.find("components");
    if (components == object.end()) return nullptr;
    for (const json& component : *components)
        if (component["type"] == type) return &component;
    return nullptr;
}

// Reads the scene as json and creates none of it, so the references are checked as written in the
// file: each must lead to an object through FindIn.
TEST_F(WorldAssets, RaceSceneWiresTheFlowTheCameraAndTheSceneries) {
    const json scene = RawAsset(kRaceScene);
    const json* game = nullptr;
    const json* cameras = nullptr;
    bool input = false;
    for (const json& object : scene["objects"]) {
        if (const json* c = ComponentIn(object, "RunnerGameController")) game = c;
        if (const json* c = ComponentIn(object, "CamerasController")) cameras = c;
        input = input || ComponentIn(object, "InputController");
    }
    // Fatal, since both pointers are dereferenced from here on.
    ASSERT_TRUE(game && cameras);
    EXPECT_TRUE(input);
    std::set<std::string> fog;
    for (const json& ref : (*game)["allScenes"]) {
        const std::string path = ref["ref"];
        const json* scenery = FindIn(scene, path);
        ASSERT_TRUE(scenery) << path;
        // Goes through the game's own mapping from scenery name to fog colour. The colours are
        // collected in a set, so two sceneries that map to the same colour count once and the
        // total of four is missed.
        fog.insert(
            std::string(RunnerGameController::FogColorFor((*scenery)["name"].get<std::string>())));
    }
    EXPECT_EQ(fog.size(), 4u) << "the sceneries' names reach every fog colour";
    for (const char* field : {"jinbiScene", "Crown"})
        EXPECT_TRUE(FindIn(scene, (*game)[field]["ref"])) << field;
    const json* camera = FindIn(scene, (*cameras)["CamertaTrans"]["ref"]);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->value("tag", ""), "MainCamera");
    EXPECT_TRUE(ComponentIn(*camera, "Camera"));
}

// The race camera as the flow drives it, in the real world's layout: the flow
// controller (which loads the shipped profile), the camera and its controller, a
// stand-in for the player's runner at its birth point.
class RaceCamera : public WorldAssets {
  protected:
    void SetUp() override {
        WorldAssets::SetUp();
        // The preferences are bound to a store in memory before the flow controller is created, so
        // nothing the flow reads or writes touches settings saved on the machine.
        engine::PlayerPrefs::Bind(engine::PrefsStore::OpenInMemory());
        game_ = world_.CreateGameObject("Flow")->AddComponent<RunnerGameController>();
        GameObject* camera = world_.CreateGameObject("Main Camera");
        camera->SetTag("MainCamera");
        camera_ = camera->AddComponent<engine::Camera>();
        runner_ = world_.CreateGameObject("Runner")->transform();
        // The runner has to stand at its birth point, and the camera controller needs both of its
        // links, before the frame at the end of SetUp, because scene start works out the first
        // view from them.
        runner_->SetPosition(births_[0]);
        cameras_ = world_.CreateGameObject("Cameras")->AddComponent<CamerasController>();
        cameras_->CamertaTrans = camera->transform();
        cameras_->TagetTrans = runner_;
        world_.Frame(kFrame, kFrame);  // scene start: the start view
    }
    void TearDown() override {
        // Unbinds the store in which this test's values live, so the next test does not start with
        // them.
        engine::PlayerPrefs::Bind(nullptr);
        WorldAssets::TearDown();
    }

    // What of a standing runner lies off the screen (empty when all of it is on it).
    std::string OffScreen(const Standing& runner) const {
        std::string off;
        for (const auto& [name, point] :
             {std::pair{"feet", runner.feet}, std::pair{"middle", runner.middle},
              std::pair{"head", runner.head}}) {
            const Vector3 p = camera_->WorldToScreenPoint(point);
            // Depth comes first, as a point behind the camera may project onto the screen. Points
            // exactly on an edge of the screen count as visible.
            if (p.z <= camera_->nearClipPlane || p.x < 0 || p.x > engine::Screen::width() ||
                p.y < 0 || p.y > engine::Screen::height())
                off += std::string(off.empty() ? "" : ", ") + name;
        }
        // Returns names, not a flag, so a failed comparison with the empty string prints which
        // parts were lost.
        return off;
    }

    RunnerGameController* game_ = nullptr;
    engine::Camera* camera_ = nullptr;
    engine::Transform* runner_ = nullptr;
    CamerasController* cameras_ = nullptr;
};

// Follows one race start in order: the start view left by SetUp, the intro, the countdown, and
// then the follow view at the line and far down the track.
TEST_F(RaceCamera, StartViewIntroAndFollowFrameTheRunnersAndTheTrackAhead) {
    EXPECT_EQ(OffScreen(RunnerAt(births_[0])), "") << "start view";
    game_->StarGame();
    // The two intro shots show every runner at the start line; the countdown that
    // follows them, at the follow position, shows the player's.
    const float shots = profile_->Z_Time + profile_->Podium_Time - 2 * kFrame;
    // Ends as soon as the flow sets GameStart. The limit of 1200 frames, twenty seconds, turns a
    // start that never comes into the failed assertion below.
    for (int frame = 1; !game_->GameStart && frame < 1200; ++frame) {
        world_.Frame(kFrame, kFrame);
        const size_t lanes = frame * kFrame < shots ? births_.size() : 1;
        for (size_t lane = 0; lane < lanes; ++lane)
            ASSERT_EQ(OffScreen(RunnerAt(births_[lane])), "")
                << "frame " << frame << ", lane " << lane;
    }
    ASSERT_TRUE(game_->GameStart);
    // Following: the player's runner, and the track ahead of it where the next hurdles are.
    for (const float ahead : {0.0f, 8.0f, 16.0f}) {
        const Standing there = RunnerAt(births_[0] + Vector3(0, 0, ahead));
        // At the player the whole runner must be visible. Farther on just the ground matters, so
        // the feet point is passed for all three and a point high above a distant hurdle may leave
        // the screen.
        EXPECT_EQ(OffScreen(ahead == 0 ? there : Standing{there.feet, there.feet, there.feet}), "")
            << ahead << " ahead of the player";
    }
    runner_->SetPosition(births_[0] + Vector3(0, 0, 120));
    // A single frame after a jump of 120 units: the camera has to be placed from the runner's
    // position at once, without trailing behind over several frames.
    world_.Frame(kFrame, kFrame);
    EXPECT_EQ(OffScreen(RunnerAt(runner_->position())), "") << "following down the track";
}

// Keeps the podium view honest over the whole move, not just at its end, by checking all three
// places after each frame.
TEST_F(RaceCamera, PodiumShotFramesEveryPlace) {
    // The podium places of the race flow controller (RankPos).
    const std::vector<Vector3> places = {
        {-2.77f, 2.0f, -33.0f}, {-1.341f, 1.768943f, -33.0f}, {-4.58f, 1.538f, -33.0f}};
    cameras_->PodiumMove();
    // Rounded up to whole frames, plus two, so the view at rest after the move is checked as well.
    // A move of 2 seconds gives about 122.
    const int frames = static_cast<int>(std::ceil(profile_->Podium_Time / kFrame)) + 2;
    for (int frame = 0; frame <= frames; ++frame) {
        // Checked before the frame is run, so the view at the moment PodiumMove is called counts
        // too.
        for (size_t place = 0; place < places.size(); ++place)
            ASSERT_EQ(OffScreen(RunnerAt(places[place])), "")
                << "frame " << frame << ", place " << place + 1;
        world_.Frame(kFrame, kFrame);
    }
}

}  // namespace
