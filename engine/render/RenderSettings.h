#pragma once
#include "engine/core/Color.h"

namespace engine {

// Scene-wide look: linear distance fog. Belongs to the current Session: a scene load
// sets it and a relaunch starts from the defaults below.
class RenderSettings {
  public:
    static bool fog() { return state().fog; }
    static void SetFog(bool on) { state().fog = on; }
    static Color fogColor() { return state().fogColor; }
    static void SetFogColor(const Color& color) { state().fogColor = color; }
    // World units from the camera where fog starts and where it is complete.
    static float fogStartDistance() { return state().fogStart; }
    static float fogEndDistance() { return state().fogEnd; }
    static void SetFogDistances(float start, float end) {
        state().fogStart = start;
        state().fogEnd = end;
    }

    // Back to the defaults of a new session.
    static void Reset();

  private:
    struct State {
        bool fog = false;
        Color fogColor{0.5f, 0.5f, 0.5f, 1};
        float fogStart = 0;
        float fogEnd = 300;
    };
    static State& state();
};

}  // namespace engine
