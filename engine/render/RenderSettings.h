#pragma once
#include "engine/core/Color.h"

namespace engine {

// Scene-wide look: linear distance fog. Process-wide like Time; a scene load sets it,
// tests Reset it.
class RenderSettings {
  public:
    static bool fog() { return fog_; }
    static void SetFog(bool on) { fog_ = on; }
    static Color fogColor() { return fogColor_; }
    static void SetFogColor(const Color& color) { fogColor_ = color; }
    // World units from the camera where fog starts and where it is complete.
    static float fogStartDistance() { return fogStart_; }
    static float fogEndDistance() { return fogEnd_; }
    static void SetFogDistances(float start, float end) {
        fogStart_ = start;
        fogEnd_ = end;
    }

    static void Reset() {
        fog_ = false;
        fogColor_ = kDefaultFogColor;
        fogStart_ = kDefaultFogStart;
        fogEnd_ = kDefaultFogEnd;
    }

  private:
    static constexpr Color kDefaultFogColor{0.5f, 0.5f, 0.5f, 1};
    static constexpr float kDefaultFogStart = 0;
    static constexpr float kDefaultFogEnd = 300;
    static inline bool fog_ = false;
    static inline Color fogColor_ = kDefaultFogColor;
    static inline float fogStart_ = kDefaultFogStart;
    static inline float fogEnd_ = kDefaultFogEnd;
};

}  // namespace engine
