#pragma once
// The game's one random stream. PCG32 (64-bit LCG state, xorshift-rotate output)
// with integer-only bounded draws, so a seed gives the same sequence on every
// compiler, standard library and platform (the standard distributions differ
// between libraries). Not for anything secret.
#include <cstdint>

namespace engine {

class Random {
  public:
    // The stream starts as if InitState(0) had been called.
    static void InitState(uint32_t seed);

    // An integer in [a, b); a when b <= a.
    static int Range(int a, int b);
    // A float between a and b, both ends included (either order).
    static float Range(float a, float b);
    // A float in [0, 1], both ends included.
    static float value();

  private:
    static constexpr uint64_t kMultiplier = 6364136223846793005ull;
    static constexpr uint64_t kIncrement = 1442695040888963407ull;  // odd: full period

    static constexpr uint64_t Step(uint64_t state) { return state * kMultiplier + kIncrement; }
    static constexpr uint64_t SeededState(uint32_t seed) { return Step(Step(0) + seed); }
    static uint32_t NextU32();

    static inline uint64_t state_ = SeededState(0);
};

}  // namespace engine
