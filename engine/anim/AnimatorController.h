#pragma once
// An animator controller: the state machine an Animator plays. Data only, loaded by
// the resource loader through Reflect from assets/<path>.json and shared by every
// Animator that names it. One layer ("Base Layer" unless the asset says otherwise).
//
// JSON shape (an example; a key left out keeps the default of its field below):
// {
//   "layerName": "Base Layer",
//   "defaultState": "Idle",
//   "parameters": [{"name": "Down", "defaultBool": false}],
//   "clips": [{"name": "run", "length": 0.8,
//              "curves": [{"path": "Bip001/Bip001 Pelvis", "property": "localEulerAngles",
//                          "keys": [{"time": 0, "value": [0, 0, 0]},
//                                   {"time": 0.4, "value": [20, 0, 0]}]}]}],
//   "states": [{"name": "run", "clip": "run", "speed": 1, "loop": true}],
//   "transitions": [{"from": "Jmp", "to": "run", "hasExitTime": true, "exitTime": 1,
//                    "conditions": [{"parameter": "Down", "value": true}]}]
// }
// An Animator names it as {"asset": "<path without .json>"}.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Asset.h"

namespace engine {

class FieldVisitor;

class AnimatorController : public Asset {
  public:
    struct Parameter {
        std::string name;
        bool defaultBool = false;
        void Reflect(FieldVisitor& v);
    };

    struct State {
        std::string name;
        std::string clip;  // name of an entry of `clips`; the state's length is the clip's
        float speed = 1;   // multiplies the Animator's speed
        bool loop = false;
        void Reflect(FieldVisitor& v);
    };

    // Holds when the bool parameter has the value.
    struct Condition {
        std::string parameter;
        bool value = true;
        void Reflect(FieldVisitor& v);
    };

    // Instantaneous (no blending); the target state starts at its beginning. With an
    // exit time it is taken once the state's normalized time reaches exitTime and every
    // condition holds; without one, as soon as every condition holds (it then needs at
    // least one). The first transition of the list that may be taken wins.
    struct Transition {
        std::string from;
        std::string to;
        bool hasExitTime = false;
        float exitTime = 1;  // normalized time of `from`
        std::vector<Condition> conditions;
        void Reflect(FieldVisitor& v);
    };

    std::string layerName = "Base Layer";
    std::string defaultState;  // "" = the first state
    std::vector<Parameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<State> states;
    std::vector<Transition> transitions;

    void Reflect(FieldVisitor& v);

    // Index lookups by name; nullopt when absent.
    std::optional<size_t> FindState(std::string_view name) const;
    std::optional<size_t> FindParameter(std::string_view name) const;
    const AnimationClip* FindClip(std::string_view name) const;
    // Index of the state an Animator starts in; nullopt for a controller with no state.
    std::optional<size_t> DefaultStateIndex() const;

    // What is wrong with the data, one line per fault (unknown names, duplicate names,
    // non-positive lengths, unsorted keys, condition-less transitions without exit
    // time); empty when an Animator can play it as written. For asset checks and tools.
    std::vector<std::string> Problems() const;
};

}  // namespace engine
