/*
 * Checks how a controller description validates itself and picks its starting state. One helper
 * builds a description that reports no problems; the table then breaks a fresh copy in one way per
 * case and expects exactly one matching message. A second test changes the default name and the
 * state list to see which index comes back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/AnimatorController.h"

using namespace engine;

namespace {

// The cases below reach into this by index, so the order matters: transition 0 leaves by exit time
// with no condition, and transition 1 leaves by condition with no exit time. Reordering the lists
// would make cases spoil something else.
AnimatorController Sound() {
    AnimatorController c;
    c.defaultState = "Idle";
    c.parameters = {{"Down", false}};
    c.clips = {{"Idle", 1, {{"Hips", "localEulerAngles", {{0, {0, 0, 0}}, {0.5f, {0, 10, 0}}}}}},
               {"Jmp", 0.8f, {}}};
    c.states = {{"Idle", "Idle", 1, true}, {"Jmp", "Jmp", 1, false}};
    c.transitions = {{"Jmp", "Idle", true, 1, {}}, {"Idle", "Jmp", false, 1, {{"Down", true}}}};
    return c;
}

TEST(AnimatorControllerTest, ReportsEachKindOfFault) {
    // The baseline must be clean first, or the single problem counted in each case could not be
    // blamed on its change.
    ASSERT_EQ(Sound().Problems(), std::vector<std::string>{});
    struct Case {
        const char* fault;
        std::function<void(AnimatorController&)> spoil;
        const char* reported;
    };
    const Case cases[] = {
        {"no states",
         [](auto& c) {
             // Transitions and the default name refer to states, so they go too; left in place
             // they could add problems of their own and break the count of one.
             c.states.clear();
             c.transitions.clear();
             c.defaultState = "";
         },
         "no state"},
        {"default", [](auto& c) { c.defaultState = "Run"; }, "default state \"Run\""},
        {"twin state", [](auto& c) { c.states.push_back(c.states[0]); },
         "state \"Idle\" is listed twice"},
        {"twin clip", [](auto& c) { c.clips.push_back(c.clips[1]); },
         "clip \"Jmp\" is listed twice"},
        {"twin parameter", [](auto& c) { c.parameters.push_back(c.parameters[0]); },
         "parameter \"Down\" is listed twice"},
        {"missing clip", [](auto& c) { c.states[1].clip = "Jump"; }, "missing clip \"Jump\""},
        {"zero length", [](auto& c) { c.clips[1].length = 0; }, "\"Jmp\" has a length"},
        {"bad property", [](auto& c) { c.clips[0].curves[0].property = "rotation"; },
         "unknown property \"rotation\""},
        {"no keys", [](auto& c) { c.clips[0].curves[0].keys.clear(); }, "has no key"},
        {"key order", [](auto& c) { c.clips[0].curves[0].keys[1].time = -1; }, "out of time order"},
        {"from", [](auto& c) { c.transitions[0].from = "Jump"; }, "leaves a missing state"},
        {"to", [](auto& c) { c.transitions[0].to = "run"; }, "enters a missing state"},
        {"always", [](auto& c) { c.transitions[1].conditions.clear(); },
         "neither exit time nor condition"},
        {"parameter", [](auto& c) { c.transitions[1].conditions[0].parameter = "Up"; },
         "missing parameter \"Up\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        AnimatorController controller = Sound();
        c.spoil(controller);
        const auto problems = controller.Problems();
        // A count of one also catches a single mistake being reported twice. The message guards
        // the empty list, where problems[0] would be out of bounds.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
        EXPECT_NE(problems[0].find(c.reported), std::string::npos) << problems[0];
    }
}

TEST(AnimatorControllerTest, DefaultStateIsNamedOrFirst) {
    AnimatorController c = Sound();
    EXPECT_EQ(c.DefaultStateIndex(), 0u);
    // "Jmp" is second in the list, so index 1 can only come from the name lookup, not from the
    // fallback to the first state.
    c.defaultState = "Jmp";
    EXPECT_EQ(c.DefaultStateIndex(), 1u);
    c.defaultState = "";
    EXPECT_EQ(c.DefaultStateIndex(), 0u);
    // With no states there is no valid index, so the result is empty instead of 0.
    c.states.clear();
    EXPECT_EQ(c.DefaultStateIndex(), std::nullopt);
}

}  // namespace
