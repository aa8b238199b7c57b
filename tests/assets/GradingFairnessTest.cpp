// Fair grading on the shipped layouts, played by the real runner: the first runner
// model with its own animator controller, the shipped tuning profile, the hurdle
// groups placed by HurdlesPosition and the engine's trigger detection.
//
// Every row of every layout is replayed in isolation: a fresh world holds one marker
// at the row's pose (so placement itself seats the group and shifts its region) and
// the player's runner on its lane a little before the jump checkpoint. Rows that
// place alike (same style, Row, pos and pose across the track) share their replays.
//
// Speed is held by the test, not by the tuning: the runner's ramp is off and its
// `speed` is set before every frame until it takes off, so it runs into the zone at
// exactly the sampled speed. From the take-off on the game's own rules apply (the
// take-off reward, the cap at TopSpeed, the slow-down). Take-offs are the runner's
// own: a press through the input component, at frames picked from a dry run without
// a press (the first, middle and last frame at which the runner has each region
// recorded). Frames are the headless game's, and twice as long for a slow device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/MathTypes.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/JsonFile.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/services/Format.h"
#include "engine/services/Random.h"
#include "flow/HurdlesPosition.h"
#include "flow/RunnerGameController.h"
#include "flow/RunnerLoadController.h"
#include "progress/GameData.h"
#include "race/CheckPiont.h"
#include "race/Hurdle.h"
#include "race/HurdleParent.h"
#include "race/InputController.h"
#include "race/JumpRegion.h"
#include "race/PlayerController.h"
#include "race/PlayerInfo.h"
#include "tests/engine/services/CapturedLog.h"

namespace {

using engine::Aabb;
using engine::GameObject;
using engine::Vector3;

constexpr float kGameFrame = GameSession::kFrameSeconds;
constexpr int kSpeedSamples = 5;
// The runner's front starts this far before the jump checkpoint.
constexpr float kLeadIn = 0.5f;
constexpr float kMaxSeconds = 30.0f;

std::string LayoutPath(int level) {
    return engine::Format::Composite(RunnerLoadController::LoadLevelGoPath,
                                     engine::Format::Composite("{0:D3}", level));
}

engine::GameObject* Spawn(const std::string& path, engine::Transform* parent = nullptr) {
    return engine::Instantiate(engine::Resources::Load<engine::Prefab>(path), parent);
}

Aabb BoundsOf(const GameObject& object) {
    const auto* box = object.GetComponent<engine::BoxCollider>();
    return box ? box->WorldShape().Bounds() : Aabb{};
}

// A row as a layout places it: the marker's fields and world pose, and every row of
// every layout that places the same way.
struct Placement {
    HurlesStyle style = HurlesStyle::Type_001;
    Pos pos = Pos::None;
    int row = 0;
    Vector3 position{0};
    engine::Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1};
    std::vector<std::string> rows;
};

std::string Rounded(const Vector3& v) {
    std::ostringstream out;
    out.precision(4);
    out << std::fixed << v.x << "," << v.y << "," << v.z;
    return out.str();
}

// Rows of all normal layouts, grouped by what decides the group's shape under the
// runner (the row's distance down the track does not).
std::vector<Placement> RowPlacements() {
    engine::World world;
    std::map<std::string, Placement> byShape;
    for (int level = 0; level <= GameData::MaxLevel(); ++level) {
        GameObject* layout = Spawn(LayoutPath(level));
        EXPECT_TRUE(layout) << LayoutPath(level);
        if (!layout) continue;
        for (const HurdlesPosition* marker :
             layout->GetComponentsInChildren<HurdlesPosition>(true)) {
            const engine::Transform* node = marker->transform();
            const Vector3 at = node->position();
            const std::string key = engine::Format::Composite(
                "{0}/{1}/{2}/{3}/{4}/{5}", static_cast<int>(marker->nowStyle),
                static_cast<int>(marker->nowPos), marker->Row, Rounded(Vector3(at.x, at.y, 0)),
                Rounded(node->eulerAngles()), Rounded(node->lossyScale()));
            Placement& p = byShape[key];
            if (p.rows.empty())
                p = {marker->nowStyle, marker->nowPos,     marker->Row, at,
                     node->rotation(), node->lossyScale(), {}};
            p.rows.push_back(LayoutPath(level) + " " + marker->gameObject()->name());
        }
        world.Destroy(layout);
    }
    std::vector<Placement> out;
    for (auto& [key, placement] : byShape) out.push_back(placement);
    return out;
}

enum class Outcome { Knocked, Cleared, NeverPassed };

const char* NameOf(Outcome o) {
    switch (o) {
        case Outcome::Knocked:
            return "knocks the hurdle";
        case Outcome::Cleared:
            return "clears the hurdle";
        case Outcome::NeverPassed:
            return "never gets past the hurdle";
    }
    return "";
}

// What the runner is at the start of a frame.
struct Moment {
    JumpRegionType recorded = JumpRegionType::None;
    float front = 0;  // the mover's leading z
};

// One placed row and the player's runner in a world of their own.
class RowReplay {
  public:
    RowReplay(const Placement& placement, float frame) : frame_(frame) {
        engine::Random::InitState(7);
        loader_.nowGameType = GameType::NORMAL_TYPE;
        RunnerLoadController::Instance = &loader_;
        game_ =
            world_.CreateGameObject("RunnerGameController")->AddComponent<RunnerGameController>();
        input_ = world_.CreateGameObject("InputController")->AddComponent<InputController>();
        GameObject* row = world_.CreateGameObject("Row");
        row->transform()->SetPosition(placement.position);
        row->transform()->SetRotation(placement.rotation);
        row->transform()->SetLocalScale(placement.scale);
        auto* marker = row->AddComponent<HurdlesPosition>();
        marker->nowStyle = placement.style;
        marker->nowPos = placement.pos;
        marker->Row = placement.row;
        born_ = world_.CreateGameObject("PlayerBorn");
        GameObject* model =
            Spawn(engine::Format::Composite(RunnerLoadController::LoadPlayerGoPath, 0),
                  born_->transform());
        if (!model) return;
        runner_ = model->GetComponent<PlayerController>();
        runner_->PlayerType = PlayerType::Player;
        game_->PlayerList.push_back(runner_);
        world_.Frame(frame_, frame_);  // scene start: the row is filled
    }
    ~RowReplay() {
        if (RunnerLoadController::Instance == &loader_) RunnerLoadController::Instance = nullptr;
    }

    // Puts the runner before the zone on the player's lane and starts the race.
    // False when the row holds no complete group or the world has no runner.
    bool Ready(const Vector3& lane) {
        group_ = world_.Find("Row") ? world_.Find("Row")->GetComponentInChildren<HurdleParent>(true)
                                    : nullptr;
        const auto* in =
            group_ ? group_->gameObject()->GetComponentInChildren<CheckPiont>(true) : nullptr;
        if (!runner_ || !group_ || !group_->nowHandle || !in || !game_->playerInfo) return false;
        hurdle_ = BoundsOf(*group_->nowHandle->gameObject());
        const auto* mover = runner_->gameObject()->GetComponent<engine::CharacterController>();
        if (!mover) return false;
        const float front = mover->center.z + mover->radius;
        born_->transform()->SetPosition(
            Vector3(lane.x, lane.y, BoundsOf(*in->gameObject()).min.z - kLeadIn - front));
        for (int i = 0; i * frame_ < 5 && world_.coroutines().Count(*game_, "dely") > 0; ++i)
            world_.Frame(frame_, frame_);
        game_->PlayerRun();
        world_.Frame(frame_, frame_);  // the animator enters "run"
        game_->GameStart = true;
        runner_->increaseSpeedTime = 0;
        return runner_->CurrentState == PlayerStates::Run;
    }

    // Frames until the runner stops at the hurdle or is past it; jump is pressed
    // before frame `pressAt` (never when negative). Speed is held until the take-off.
    Outcome Run(float speed, int pressAt, std::vector<Moment>* moments = nullptr) {
        const auto* mover = runner_->gameObject()->GetComponent<engine::CharacterController>();
        bool tookOff = false;
        for (int f = 0; f * frame_ < kMaxSeconds; ++f) {
            const Aabb body = mover->WorldShape().Bounds();
            if (body.min.z > hurdle_.max.z) return Outcome::Cleared;
            if (!tookOff) runner_->speed = speed;
            if (moments)
                moments->push_back({runner_->JumpRegion ? runner_->JumpRegion->jumpRegionType
                                                        : JumpRegionType::None,
                                    body.max.z});
            if (f == pressAt) input_->isJump = true;
            world_.Frame(frame_, frame_);
            if (!tookOff && runner_->CurrentState != PlayerStates::Run) {
                tookOff = true;
                grade_ = runner_->CurrentState == PlayerStates::fly ? JumpType::PerfectJump
                                                                    : runner_->JumpType_AfterJump;
            }
            if (runner_->CurrentState == PlayerStates::Stop) return Outcome::Knocked;
        }
        return Outcome::NeverPassed;
    }

    // The grade of the take-off (a flight counts as Perfect), None without one.
    JumpType grade() const { return grade_; }
    const PlayerInfo& profile() const { return *game_->playerInfo; }
    Aabb RegionBounds(JumpRegionType type) const {
        for (const JumpRegion* region :
             group_->gameObject()->GetComponentsInChildren<JumpRegion>(true))
            if (region->jumpRegionType == type) return BoundsOf(*region->gameObject());
        return {};
    }

  private:
    RunnerLoadController loader_;  // outside the world: only its level kind is read
    float frame_;
    engine::World world_;
    RunnerGameController* game_ = nullptr;
    InputController* input_ = nullptr;
    GameObject* born_ = nullptr;
    PlayerController* runner_ = nullptr;
    const HurdleParent* group_ = nullptr;
    Aabb hurdle_;
    JumpType grade_ = JumpType::None;
};

// A birth point of the race scene, named by the loader's field that holds it
// (`pick` reads the reference out of the field).
template <class Pick>
Vector3 BirthPoint(const char* field, const Pick& pick) {
    const auto scene = engine::JsonFile::Read(engine::Resources::Root() + "/Scenes/Race.json");
    if (!scene) return Vector3(0);
    std::string born;
    for (const auto& object : (*scene)["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component["type"] == "RunnerLoadController") born = pick(component[field]);
    for (const auto& object : (*scene)["objects"])
        if (object["name"] == born) {
            const auto at = object.value("position", nlohmann::json::array({0, 0, 0}));
            return Vector3(at[0], at[1], at[2]);
        }
    return Vector3(0);
}

// The player's lane: the race scene's birth point of the player's runner.
Vector3 PlayerLane() {
    return BirthPoint("PlayerBorn", [](const nlohmann::json& ref) { return ref["ref"]; });
}

// The first NPC's birth point: where an NPC starts a race.
Vector3 NpcStart() {
    return BirthPoint("NPCBorn", [](const nlohmann::json& refs) { return refs[0]["ref"]; });
}

// One NPC alone on a whole layout, from its birth point to the finish, with the
// game's own skill rules: the race clock, jump timers, grades and speed-ups.
class LayoutRace {
  public:
    LayoutRace(int level, int iq, uint32_t seed) {
        engine::Random::InitState(seed);
        loader_.nowGameType = GameType::NORMAL_TYPE;
        RunnerLoadController::Instance = &loader_;
        game_ =
            world_.CreateGameObject("RunnerGameController")->AddComponent<RunnerGameController>();
        layout_ = Spawn(LayoutPath(level));
        GameObject* born = world_.CreateGameObject("NPCBorn");
        born->transform()->SetPosition(NpcStart());
        GameObject* model =
            Spawn(engine::Format::Composite(RunnerLoadController::LoadPlayerGoPath, 1),
                  born->transform());
        if (!model) return;
        runner_ = model->GetComponent<PlayerController>();
        runner_->PlayerType = PlayerType::Npc;
        runner_->IQ = iq;
        game_->PlayerList.push_back(runner_);
        world_.Frame(kGameFrame, kGameFrame);  // scene start: the rows are filled
    }
    ~LayoutRace() {
        if (RunnerLoadController::Instance == &loader_) RunnerLoadController::Instance = nullptr;
    }

    // The NPC's race time at the finish, or nullopt when it never gets there.
    std::optional<float> FinishTime() {
        if (!layout_ || !runner_ || !game_->playerInfo) return std::nullopt;
        for (int i = 0; i * kGameFrame < 5 && world_.coroutines().Count(*game_, "dely") > 0; ++i)
            world_.Frame(kGameFrame, kGameFrame);
        game_->PlayerNum = 2;  // the race goes on past this runner's finish
        game_->StarGame();
        game_->PlayerRun();
        game_->GameStart = true;
        for (int f = 0; f * kGameFrame < kMaxSeconds; ++f) {
            world_.Frame(kGameFrame, kGameFrame);
            if (runner_->CurrentState == PlayerStates::Arrived) return runner_->RankTime;
        }
        return std::nullopt;
    }

  private:
    RunnerLoadController loader_;  // outside the world: only its race kind is read
    engine::World world_;
    RunnerGameController* game_ = nullptr;
    GameObject* layout_ = nullptr;
    PlayerController* runner_ = nullptr;
};

class GradingFairness : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::PlayerPrefs::Bind(engine::PrefsStore::OpenInMemory());
        profile_ = engine::Resources::Load<PlayerInfo>("PlayerInfo");
        ASSERT_TRUE(profile_);
        lane_ = PlayerLane();
        placements_ = RowPlacements();
        ASSERT_FALSE(placements_.empty());
    }
    void TearDown() override { engine::PlayerPrefs::Bind(nullptr); }

    // From speedInit to TopSpeed, both included.
    std::vector<float> Speeds() const {
        std::vector<float> speeds;
        for (int i = 0; i < kSpeedSamples; ++i)
            speeds.push_back(profile_->speedInit + (profile_->TopSpeed - profile_->speedInit) *
                                                       float(i) / float(kSpeedSamples - 1));
        return speeds;
    }

    // Every (row placement, frame time, speed), with where it is met for messages.
    template <class Case>
    void ForEveryApproach(const Case& run) {
        for (const Placement& placement : placements_)
            for (const float frame : {kGameFrame, 2 * kGameFrame})
                for (const float speed : Speeds()) {
                    std::string where = engine::Format::Composite(
                        "at speed {0}, {1} Hz frames, row placed as", speed,
                        static_cast<int>(std::lround(1.0f / frame)));
                    for (const std::string& row : placement.rows) where += " " + row + ";";
                    run(placement, frame, speed, where);
                }
    }

    log_test::CapturedLog log_;
    std::shared_ptr<PlayerInfo> profile_;
    Vector3 lane_{0};
    std::vector<Placement> placements_;
};

TEST_F(GradingFairness, ARunnerThatNeverJumpsKnocksEveryHurdle) {
    ForEveryApproach(
        [&](const Placement& placement, float frame, float speed, const std::string& where) {
            RowReplay replay(placement, frame);
            ASSERT_TRUE(replay.Ready(lane_)) << where;
            const Outcome outcome = replay.Run(speed, -1);
            EXPECT_EQ(outcome, Outcome::Knocked)
                << "a runner that never jumps " << NameOf(outcome) << " " << where;
        });
}

TEST_F(GradingFairness, ATakeOffAnywhereInAPerfectOrGreatRegionClearsItsHurdle) {
    const std::vector<std::pair<JumpRegionType, JumpType>> regions{
        {JumpRegionType::PrefectJumpRegion, JumpType::PerfectJump},
        {JumpRegionType::GreateJumpRegion, JumpType::GreateJump}};
    ForEveryApproach(
        [&](const Placement& placement, float frame, float speed, const std::string& where) {
            std::vector<Moment> moments;
            {
                RowReplay dry(placement, frame);
                ASSERT_TRUE(dry.Ready(lane_)) << where;
                dry.Run(speed, -1, &moments);
            }
            for (const auto& [type, grade] : regions) {
                const char* name = type == JumpRegionType::GreateJumpRegion ? "Great" : "Perfect";
                std::vector<int> inside;
                for (size_t f = 0; f < moments.size(); ++f)
                    if (moments[f].recorded == type) inside.push_back(static_cast<int>(f));
                EXPECT_FALSE(inside.empty())
                    << "the runner never records the " << name << " region " << where;
                if (inside.empty()) continue;
                // Entering it, in its middle, and the last frame before it is left.
                for (const int press : {inside.front(), inside[inside.size() / 2], inside.back()}) {
                    RowReplay jump(placement, frame);
                    ASSERT_TRUE(jump.Ready(lane_)) << where;
                    const Aabb region = jump.RegionBounds(type);
                    const Outcome outcome = jump.Run(speed, press);
                    const std::string at = engine::Format::Composite(
                        "a {0} take-off with the runner's front at z {1} (region z {2} to {3}) ",
                        name, moments[size_t(press)].front, region.min.z, region.max.z);
                    EXPECT_EQ(jump.grade(), grade) << at << "is graded otherwise " << where;
                    EXPECT_EQ(outcome, Outcome::Cleared) << at << NameOf(outcome) << " " << where;
                }
            }
        });
}

// A press reaches the runner's take-off up to two frames after it is made (the input
// is read in the next frame, the take-off waits for a running physics step), so at top
// speed, the fastest a runner meets them, each region must stay recorded longer than
// that for a press made on entering it to grade as that region.
TEST_F(GradingFairness, EveryRegionStaysRecordedLongerThanAPressTakesToTakeOff) {
    constexpr int kMostFramesFromPressToTakeOff = 2;
    for (const Placement& placement : placements_) {
        std::string where = "row placed as";
        for (const std::string& row : placement.rows) where += " " + row + ";";
        std::vector<Moment> moments;
        RowReplay dry(placement, kGameFrame);
        ASSERT_TRUE(dry.Ready(lane_)) << where;
        dry.Run(profile_->TopSpeed, -1, &moments);
        for (const JumpRegionType type :
             {JumpRegionType::PrefectJumpRegion, JumpRegionType::GreateJumpRegion}) {
            const auto frames = std::count_if(moments.begin(), moments.end(),
                                              [&](const Moment& m) { return m.recorded == type; });
            EXPECT_GT(frames, kMostFramesFromPressToTakeOff)
                << (type == JumpRegionType::GreateJumpRegion ? "Great" : "Perfect")
                << " region at top speed " << where;
        }
    }
}

}  // namespace

namespace {

// IQ values of the NPC skill bands (jump delay bounds 0.5, 0.3 and 0.1 s), least
// skilled first.
constexpr int kSkillBands[] = {1, 5, 8};
constexpr uint32_t kSeeds = 6;

TEST_F(GradingFairness, AMoreSkilledNpcFinishesEveryLayoutNoSlowerOnAverage) {
    for (int level = 0; level <= GameData::MaxLevel(); ++level) {
        SCOPED_TRACE(LayoutPath(level));
        std::vector<float> means;
        for (const int iq : kSkillBands) {
            float total = 0;
            for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
                LayoutRace race(level, iq, seed);
                const std::optional<float> time = race.FinishTime();
                ASSERT_TRUE(time) << "IQ " << iq << ", seed " << seed << ": no finish";
                total += *time;
            }
            means.push_back(total / kSeeds);
        }
        for (size_t i = 1; i < means.size(); ++i)
            EXPECT_LE(means[i], means[i - 1]) << "mean finish time at IQ " << kSkillBands[i]
                                              << " against IQ " << kSkillBands[i - 1];
    }
}

}  // namespace
