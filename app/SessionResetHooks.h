#pragma once
// Static state that must not survive a `restart`: a relaunched game starts with
// fresh statics, so anything the game keeps in a static (a cached list, a counter,
// a "shown once" flag) registers a reset from a file in app/:
//
//   static const SessionResetHooks::Registration kTipReset{
//       "TipPicker", [] { TipPicker::lastShown = -1; }};
//
// Every hook runs, in name order, before each session's world is made (the first
// session included), after the previous session's world and store are gone.
#include <functional>

#include "app/StaticRegistry.h"

class SessionResetHooks : public StaticRegistry<SessionResetHooks, std::function<void()>> {
  public:
    static void RunAll() {
        for (const auto& [name, hook] : Entries()) hook();
    }
};
