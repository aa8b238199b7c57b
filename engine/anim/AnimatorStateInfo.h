#pragma once
#include <string_view>

#include "engine/anim/NameHash.h"

namespace engine {

// A snapshot of the state an Animator layer is in.
struct AnimatorStateInfo {
    int fullPathHash = 0;   // hash of "<layer>.<state>", e.g. "Base Layer.run"
    int shortNameHash = 0;  // hash of "<state>"
    // Seconds played / clip length; counts up past 1 whether or not the state loops
    // (the integer part is the number of finished loops).
    float normalizedTime = 0;
    float length = 0;  // the clip's length in seconds
    bool loop = false;

    // True for the state's short name or its full path.
    bool IsName(std::string_view name) const {
        const int hash = NameHash(name);
        return hash == fullPathHash || hash == shortNameHash;
    }
};

}  // namespace engine
