/*
 * Maps the controller's fields to their JSON keys, looks records up by name and checks the data
 * for faults. Names are the only links between records: a state names its clip, a transition its
 * two states, a condition its parameter. One linear search resolves them all. Reflect accepts
 * broken links as they come; the lookups answer them with nullopt or null, and Problems turns them
 * into text.
 */
#include "engine/anim/AnimatorController.h"

#include <set>

#include "engine/core/Reflect.h"
#include "engine/resources/AssetRegistry.h"

namespace engine {

ENGINE_REGISTER_ASSET(AnimatorController);

namespace {

// Scans from the front, so when two records share a name the earlier is found and the later is
// hidden from lookups by name.
template <class Record>
std::optional<size_t> IndexByName(const std::vector<Record>& records, std::string_view name) {
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].name == name) return i;
    return std::nullopt;
}

// Adds one line for each repeat after the first, so a name listed three times gives two lines.
template <class Record>
void ReportDuplicates(const std::vector<Record>& records, std::string_view kind,
                      std::vector<std::string>& problems) {
    // Holds views into the records' own strings, which works because the records stay unchanged
    // for the whole call.
    std::set<std::string_view> seen;
    for (const Record& record : records)
        if (!seen.insert(record.name).second)
            problems.push_back(std::string(kind) + " \"" + record.name + "\" is listed twice");
}

void ReportClip(const AnimationClip& clip, std::vector<std::string>& problems) {
    const std::string where = "clip \"" + clip.name + "\"";
    if (clip.length <= 0) problems.push_back(where + " has a length that is not positive");
    for (const AnimationClip::Curve& curve : clip.curves) {
        const std::string curveName = where + " curve \"" + curve.path + "\"";
        if (!AnimationClip::ParseProperty(curve.property))
            problems.push_back(curveName + " drives unknown property \"" + curve.property + "\"");
        if (curve.keys.empty()) problems.push_back(curveName + " has no key");
        // Starts at 1 so that each key has a predecessor; with one key or none the loop does not
        // run. Equal times pass, and each step backwards adds its own line: times 0, 0.4, 0.2, 0.1
        // give two.
        for (size_t i = 1; i < curve.keys.size(); ++i)
            if (curve.keys[i].time < curve.keys[i - 1].time)
                problems.push_back(curveName + " has keys out of time order");
    }
}

}  // namespace

// The quoted names here and in the Reflect methods below are the keys of the JSON assets: renaming
// one cuts existing assets off from the field, which then keeps its default.
void AnimatorController::Parameter::Reflect(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("defaultBool", defaultBool);
}

void AnimatorController::State::Reflect(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("clip", clip);
    v.Field("speed", speed);
    v.Field("loop", loop);
}

void AnimatorController::Condition::Reflect(FieldVisitor& v) {
    v.Field("parameter", parameter);
    v.Field("value", value);
}

void AnimatorController::Transition::Reflect(FieldVisitor& v) {
    v.Field("from", from);
    v.Field("to", to);
    v.Field("hasExitTime", hasExitTime);
    v.Field("exitTime", exitTime);
    v.Field("conditions", conditions);
}

void AnimatorController::Reflect(FieldVisitor& v) {
    v.Field("layerName", layerName);
    v.Field("defaultState", defaultState);
    v.Field("parameters", parameters);
    v.Field("clips", clips);
    v.Field("states", states);
    v.Field("transitions", transitions);
}

std::optional<size_t> AnimatorController::FindState(std::string_view name) const {
    return IndexByName(states, name);
}

std::optional<size_t> AnimatorController::FindParameter(std::string_view name) const {
    return IndexByName(parameters, name);
}

// The result points into `clips`, so it must not be kept across a change to that vector.
const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
    const auto index = IndexByName(clips, name);
    return index ? &clips[*index] : nullptr;
}

// A default name that matches no state also gives nullopt, even though there are states; it does
// not fall back to the first one.
std::optional<size_t> AnimatorController::DefaultStateIndex() const {
    // Has to precede the empty-name case, which would otherwise hand out index 0 of an empty list.
    if (states.empty()) return std::nullopt;
    if (defaultState.empty()) return 0;
    return FindState(defaultState);
}

std::vector<std::string> AnimatorController::Problems() const {
    std::vector<std::string> problems;
    if (states.empty()) problems.push_back("no state");
    // An empty default is legal and means the first state, so only a name that was given is looked
    // up.
    if (!defaultState.empty() && !FindState(defaultState))
        problems.push_back("default state \"" + defaultState + "\" does not exist");
    ReportDuplicates(parameters, "parameter", problems);
    ReportDuplicates(clips, "clip", problems);
    ReportDuplicates(states, "state", problems);
    for (const AnimationClip& clip : clips) ReportClip(clip, problems);
    for (const State& state : states)
        if (!FindClip(state.clip))
            problems.push_back("state \"" + state.name + "\" plays missing clip \"" + state.clip +
                               "\"");
    for (const Transition& t : transitions) {
        const std::string where = "transition \"" + t.from + "\" -> \"" + t.to + "\"";
        if (!FindState(t.from)) problems.push_back(where + " leaves a missing state");
        if (!FindState(t.to)) problems.push_back(where + " enters a missing state");
        // With no condition to fail, such a transition would be ready at once; AnimatorGraph
        // leaves it out.
        if (!t.hasExitTime && t.conditions.empty())
            problems.push_back(where + " has neither exit time nor condition");
        for (const Condition& c : t.conditions)
            if (!FindParameter(c.parameter))
                problems.push_back(where + " tests missing parameter \"" + c.parameter + "\"");
    }
    return problems;
}

}  // namespace engine
