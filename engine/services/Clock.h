#pragma once
// The local date and time the game sees. By default it follows the system's local
// time. Once set (tests, the scenario driver's `clock set`) it is a game clock of
// its own: it moves only by Advance and by Tick, which the frame loop calls with
// each frame's real (unscaled) time, so a headless run sees the same dates on
// every machine.
#include "engine/services/DateTime.h"

namespace engine {

class Clock {
  public:
    static DateTime Now();
    // The operating system's local wall-clock time, whatever the game clock says.
    static DateTime SystemNow();

    static void Set(DateTime now);
    // Moves the clock by `seconds` (negative goes back). A clock that follows the
    // system is first pinned at the current system time.
    static void Advance(double seconds);
    // Frame time, in seconds; moves only a set clock. Called once per frame.
    static void Tick(double frameSeconds);
    // Back to following the system's local time.
    static void FollowSystem();
    static bool IsSet() { return set_; }

  private:
    static inline bool set_ = false;
    static inline DateTime now_;
    static inline double fraction_ = 0;  // seconds in [0, 1) not yet shown by now_
};

}  // namespace engine
