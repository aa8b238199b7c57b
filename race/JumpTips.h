#pragma once
#include <cstdint>

// The tip shown to the player for a take-off; the value is also the index of the
// HUD's tip picture (RunnerUIController::JumpTipsSp). Keep the values.
enum class JumpTips : int32_t {
    None = 0,      // no tip: take-off in an untyped region
    TooEarly = 1,  // before the jump zone
    TooLate = 2,   // inside the jump zone, outside every jump region
    Great = 3,
    Perfect = 4,
};
