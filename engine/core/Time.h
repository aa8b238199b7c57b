#pragma once
#include <cstdint>

namespace engine {

// The clock of the running world. Written only by World's frame loop; read anywhere.
// Inside a physics step deltaTime() is the fixed step, as component code expects.
class Time {
  public:
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Scaled seconds since the world started.
    static double time() { return time_; }
    // Real seconds since the world started, unaffected by the time scale.
    static double realtimeSinceStartup() { return realtime_; }
    static int64_t frameCount() { return frameCount_; }

  private:
    friend class World;
    static void Reset() {
        deltaTime_ = unscaledDeltaTime_ = 0;
        fixedDeltaTime_ = 0.02f;
        timeScale_ = 1;
        time_ = realtime_ = 0;
        frameCount_ = 0;
        inFixedStep_ = false;
    }

    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float timeScale_ = 1;
    static inline double time_ = 0;
    static inline double realtime_ = 0;
    static inline int64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
