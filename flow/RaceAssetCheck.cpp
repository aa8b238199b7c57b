/*
 * Reads the race's JSON assets and tuning values and answers with the text of the first fault met,
 * or nullopt when there is none. SceneFault collects the birth points from which LayoutFault
 * measures the track, so the scene has to be checked first. The tuning should have passed too,
 * because LayoutFault derives its slowest speed from it. The JSON checks begin with a sweep over
 * all numbers, then use Walk to find components and add up positions.
 */
#include "flow/RaceAssetCheck.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "engine/core/Time.h"
#include "race/FinishLine.h"
#include "race/PlayerInfo.h"

namespace {

using engine::Vector3;
using nlohmann::json;

constexpr float kShortestTrack = 10;  // metres from the start to the finish
constexpr float kLongestTrack = 2000;
// Birth points stand side by side on one start line.
constexpr float kStartLineDepth = 1;
// The runner's mover advances 10 × speed² × step² a physics step (PlayerController).
constexpr float kStepScale = 10;

std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The first number past ±kLargestNumber or not finite, with the key that holds it.
std::optional<std::string> NumberFault(const json& value, const std::string& key = "") {
    if (value.is_number()) {
        const double number = value.get<double>();
        if (std::isfinite(number) && std::abs(number) <= RaceAssetCheck::kLargestNumber)
            return std::nullopt;
        return "\"" + key + "\" is " + Number(number) + ", past ±" +
               Number(RaceAssetCheck::kLargestNumber);
    }
    if (value.is_object()) {
        for (const auto& [childKey, child] : value.items())
            if (auto fault = NumberFault(child, childKey)) return fault;
    } else if (value.is_array()) {
        // Array elements have no key of their own, so a fault in one is reported under the array's
        // key, such as "position".
        for (const json& child : value)
            if (auto fault = NumberFault(child, key)) return fault;
    }
    return std::nullopt;
}

// A node without a three-element position array counts as unmoved, and an entry that is not a
// number counts as 0, so callers need no check of their own.
Vector3 Offset(const json& node) {
    const auto found = node.find("position");
    if (found == node.end() || !found->is_array() || found->size() != 3) return {0, 0, 0};
    const auto at = [&](size_t i) {
        return (*found)[i].is_number() ? (*found)[i].get<float>() : 0.0f;
    };
    return {at(0), at(1), at(2)};
}

const json* Component(const json& node, std::string_view type) {
    const auto components = node.find("components");
    if (components == node.end() || !components->is_array()) return nullptr;
    for (const json& component : *components)
        if (component.is_object() && component.value("type", "") == type) return &component;
    return nullptr;
}

// The shared empty array gives childless nodes something to refer to; a reference to a local one
// would dangle.
const json& Children(const json& node) {
    static const json kNone = json::array();
    const auto found = node.find("children");
    return found != node.end() && found->is_array() ? *found : kNone;
}

// Every object node below (and with) this one, depth first in file order, with its
// position as the sum of its offsets.
void Walk(const json& node, Vector3 parent,
          const std::function<void(const json&, Vector3)>& visit) {
    if (!node.is_object()) return;
    const Vector3 at = parent + Offset(node);
    visit(node, at);
    for (const json& child : Children(node)) Walk(child, at, visit);
}

// The scene object a reference path ("Canvas/shopBg/...") names, and where it stands.
std::optional<Vector3> Resolve(const json& roots, const std::string& path) {
    const json* level = &roots;
    const json* found = nullptr;
    Vector3 at{0, 0, 0};
    std::istringstream steps(path);
    for (std::string step; std::getline(steps, step, '/');) {
        found = nullptr;
        // Each step searches one level: for "a/b" the roots are searched for a, then only a's
        // children for b. Among siblings with the same name the last one is taken.
        for (const json& node : *level)
            if (node.is_object() && node.value("name", "") == step) found = &node;
        if (!found) return std::nullopt;
        at += Offset(*found);
        level = &Children(*found);
    }
    // An empty path runs no step and ends here, so it names nothing rather than the origin.
    if (!found) return std::nullopt;
    return at;
}

std::optional<std::string> Ref(const json& roots, const json& ref, RaceAssetCheck::Births* out) {
    const auto path = ref.is_object() ? ref.find("ref") : ref.end();
    if (path == ref.end() || !path->is_string()) return "a birth point is not a reference";
    const std::optional<Vector3> at = Resolve(roots, path->get<std::string>());
    if (!at) return "the birth point " + path->get<std::string>() + " is not in the scene";
    out->push_back(*at);
    return std::nullopt;
}

// Both ends are allowed. A NaN fails both comparisons and is therefore reported, whereas a test
// for "below or above" would let it through.
std::optional<std::string> InRange(const char* name, float value, float lowest, float highest) {
    if (value >= lowest && value <= highest) return std::nullopt;
    return std::string(name) + " is " + Number(value) + ", outside " + Number(lowest) + ".." +
           Number(highest);
}

// The finish volume's box in the world, if the node is one.
struct Box {
    Vector3 low, high;
};
std::optional<Box> FinishBox(const json& node, Vector3 at) {
    const json* box = Component(node, "BoxCollider");
    if (!box || node.value("name", "").find(FinishLine::kFinishName) == std::string::npos ||
        !box->value("isTrigger", false))
        return std::nullopt;
    // Wraps the value under the key "position" so that Offset can parse it. An absent key gives
    // the default, a present but malformed one gives zeros.
    const auto vector = [&](const char* key, Vector3 otherwise) {
        const json probe = {{"position", box->value(key, json())}};
        return box->contains(key) ? Offset(probe) : otherwise;
    };
    const Vector3 centre = at + vector("center", {0, 0, 0});
    // The absolute value keeps low at or below high on each axis even for a negative size. A box
    // centred at z 150 with depth 4 spans 148 to 152.
    const Vector3 half = glm::abs(vector("size", {1, 1, 1})) * 0.5f;
    return Box{centre - half, centre + half};
}

}  // namespace

std::optional<std::string> RaceAssetCheck::SceneFault(const json& scene, Births* births) {
    if (auto fault = NumberFault(scene)) return fault;
    const auto roots = scene.find("objects");
    if (roots == scene.end() || !roots->is_array()) return "it has no objects";
    const json* loader = nullptr;
    for (const json& root : *roots)
        Walk(root, {0, 0, 0}, [&](const json& node, Vector3) {
            if (!loader) loader = Component(node, "RunnerLoadController");
        });
    if (!loader) return "it has no RunnerLoadController";
    // Emptied so that a repeated call does not add to old points. On a fault from here on, births
    // may hold only the points resolved so far.
    births->clear();
    if (auto fault = Ref(*roots, loader->value("PlayerBorn", json()), births)) return fault;
    // A missing NPCBorn gives an empty list, which leaves the player's point alone and is no
    // fault; a missing PlayerBorn is one.
    for (const json& npc : loader->value("NPCBorn", json::array()))
        if (auto fault = Ref(*roots, npc, births)) return fault;
    // The list cannot be empty here, because PlayerBorn has just been added, so both iterators can
    // be read. Points at z 0.2 and 1.5 are 1.3 m apart and fail.
    const auto [front, back] = std::minmax_element(births->begin(), births->end(),
                                                   [](Vector3 a, Vector3 b) { return a.z < b.z; });
    if (back->z - front->z > kStartLineDepth)
        return "its birth points stand " + Number(back->z - front->z) +
               " m apart along the track, not on one start line";
    return std::nullopt;
}

std::optional<std::string> RaceAssetCheck::TuningFault(const PlayerInfo& t) {
    constexpr float kFastest = 50, kLongestPause = 10;
    // All ranges are evaluated, but the first fault in list order is returned. TopSpeed takes
    // speedInit as its lower end, so speedInit stands before it and a bad value there is reported
    // under its own name.
    const std::optional<std::string> faults[] = {
        InRange("speedInit", t.speedInit, 0.5f, kFastest),
        InRange("TopSpeed", t.TopSpeed, t.speedInit, kFastest),
        InRange("IncreaseSpeed", t.IncreaseSpeed, 0, 1),
        InRange("PerfectJumpSpeed", t.PerfectJumpSpeed, 0, kFastest),
        InRange("GreatJumpSpeed", t.GreatJumpSpeed, 0, kFastest),
        InRange("BadJumpSpeed", t.BadJumpSpeed, 0, kFastest),
        InRange("CollisionDeceleration", t.CollisionDeceleration, 0, kFastest),
        InRange("CollisionTime", t.CollisionTime, 0, kLongestPause),
        InRange("SlowDown", t.SlowDown, 0, kFastest),
        InRange("AddSpeed_Btn", t.AddSpeed_Btn, 0, kFastest),
        InRange("DashTime_Greate", t.DashTime_Greate, 0, kLongestPause),
        InRange("AcceVelocity_Greate", t.AcceVelocity_Greate, 0, kFastest),
        InRange("DashTime_Perfect", t.DashTime_Perfect, 0, kLongestPause),
        InRange("AcceVelocity_Perfect", t.AcceVelocity_Perfect, 0, kFastest),
        InRange("ArrivedSpeed", t.ArrivedSpeed, 0, kFastest),
        InRange("ArrivedSpeedDecayNum", t.ArrivedSpeedDecayNum, 0, 1),
        InRange("Z", t.Z, -kLongestTrack, kLongestTrack),
        InRange("Z_Time", t.Z_Time, 0, 60),
        InRange("Podium_Time", t.Podium_Time, 0, 60),
    };
    for (const auto& fault : faults)
        if (fault) return fault;
    const Vector3 shots[] = {t.CamertaPos,
                             t.CamertaRot,
                             t.StarVec,
                             t.StarRota,
                             t.SecondVec,
                             t.SecondVecTarget,
                             t.SecondRotaTarget,
                             t.Podium_FirstPos,
                             t.Podium_FirstRota,
                             t.Podium_FirstPosTargetPos,
                             t.Podium_FirstPosTargetRota};
    // Positions and rotations share one limit. Finiteness is tested separately because a NaN
    // compares false with any limit and would pass.
    for (const Vector3& shot : shots)
        for (int i = 0; i < 3; ++i)
            if (!std::isfinite(shot[i]) || std::abs(shot[i]) > kLongestTrack)
                return "a camera shot holds " + Number(shot[i]) + ", past ±" +
                       Number(kLongestTrack);
    return std::nullopt;
}

std::optional<std::string> RaceAssetCheck::LayoutFault(const json& layout, const Births& births,
                                                       const PlayerInfo& tuning) {
    if (auto fault = NumberFault(layout)) return fault;
    if (births.empty()) return "there are no birth points to race from";
    // The runner furthest ahead sets the start line, so the length is the shortest distance any
    // runner has to cover, and marks must lie beyond all birth points.
    float start = births.front().z;
    for (const Vector3& birth : births) start = std::max(start, birth.z);
    std::optional<Box> finish;
    // Rows and checkpoints, each kind in file order.
    std::vector<std::pair<std::string, float>> rows, checkpoints;
    Walk(layout, {0, 0, 0}, [&](const json& node, Vector3 at) {
        // With several finish boxes, the one whose near side comes first along z counts.
        if (const auto box = FinishBox(node, at); box && (!finish || box->low.z < finish->low.z))
            finish = box;
        if (Component(node, "HurdlesPosition")) rows.emplace_back(node.value("name", "?"), at.z);
        if (Component(node, "RankCheckPoint"))
            checkpoints.emplace_back(node.value("name", "?"), at.z);
    });
    if (!finish) return "it has no finish (a trigger box named TheEnd)";
    const float length = finish->low.z - start;
    if (length < kShortestTrack || length > kLongestTrack)
        return "its finish lies " + Number(length) + " m from the start, not " +
               Number(kShortestTrack) + ".." + Number(kLongestTrack);
    // Compares each birth point's x and y with the box, edges included, so a finish placed too
    // high or too low fails just like one that is too narrow.
    for (const Vector3& birth : births)
        if (birth.x < finish->low.x || birth.x > finish->high.x || birth.y < finish->low.y ||
            birth.y > finish->high.y)
            return "its finish does not span every lane: a runner from x " + Number(birth.x) +
                   " passes beside it";
    // Rows and checkpoints are ordered separately, so one of each may share a z, but two of the
    // same kind may not: rows at 20, 40 and 40 fail at the third. A mark inside the finish box
    // still passes, as the limit is the box's far side.
    for (const auto* marks : {&rows, &checkpoints}) {
        float previous = start;
        std::string previousName = "the start";
        for (const auto& [name, z] : *marks) {
            if (z <= previous || z > finish->high.z)
                return name + " at z " + Number(z) + " is out of track order (after " +
                       previousName + ", before the finish)";
            previous = z;
            previousName = name;
        }
    }
    // At the floor speed, stopped at every mark, the race must still end in time.
    const float step = engine::Time::fixedDeltaTime();
    // One step covers 10 × speed² × step², so dividing by the step gives this speed. With
    // speedInit 2 and a step of 0.02 s it is 0.8 m/s; 200 m then take 250 s, and 20 rows with a 1
    // s pause bring the total to 270 s, within the limit.
    const float slowest = kStepScale * tuning.speedInit * tuning.speedInit * step;  // m/s
    const float longest = length / slowest + rows.size() * tuning.CollisionTime;
    if (longest > kLongestRaceSeconds)
        return "at the slowest speed its race takes " + Number(longest) + " s, more than " +
               Number(kLongestRaceSeconds);
    return std::nullopt;
}

std::optional<std::string> RaceAssetCheck::ModelFault(const json& model) {
    if (auto fault = NumberFault(model)) return fault;
    bool runner = false, mover = false;
    Walk(model, {0, 0, 0}, [&](const json& node, Vector3) {
        // The walk covers the whole model, root included, and each flag stays set once its
        // component has been found.
        runner = runner || Component(node, "PlayerController");
        mover = mover || Component(node, "CharacterController");
    });
    if (!runner || !mover) return "it has no PlayerController with a CharacterController";
    return std::nullopt;
}
