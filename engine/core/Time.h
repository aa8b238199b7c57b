#pragma once
#include <cstdint>

#include "engine/core/Session.h"

namespace engine {

// The clock of the running world. Written only by World's frame loop; read anywhere.
// Inside a physics step deltaTime() is the fixed step, as component code expects. It
// belongs to the current Session, so a new world (a relaunch) starts from zero.
class Time {
  public:
    static float deltaTime() {
        const State& s = state();
        return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
    }
    // This frame's real seconds, whatever the time scale: for motion that must go on
    // while the game stands still (a panel opening over a paused race).
    static float unscaledDeltaTime() { return state().unscaledDeltaTime; }
    static float fixedDeltaTime() { return state().fixedDeltaTime; }
    static float timeScale() { return state().timeScale; }
    static void SetTimeScale(float scale) { state().timeScale = scale < 0 ? 0 : scale; }
    // Scaled seconds since the world started.
    static double time() { return state().time; }
    // Real seconds since the world started, unaffected by the time scale.
    static double realtimeSinceStartup() { return state().realtime; }
    static int64_t frameCount() { return state().frameCount; }

  private:
    friend class World;
    struct State {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1;
        double time = 0;
        double realtime = 0;
        int64_t frameCount = 0;
        bool inFixedStep = false;
    };
    static State& state() { return Session::Current().Get<State>(); }
};

}  // namespace engine
