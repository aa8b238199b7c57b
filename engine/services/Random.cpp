#include "engine/services/Random.h"

#include <algorithm>

namespace engine {
namespace {

constexpr uint32_t kFloatSteps = (1u << 24) - 1;  // a float holds 24 bits exactly

}  // namespace

void Random::InitState(uint32_t seed) {
    state_ = SeededState(seed);
}

uint32_t Random::NextU32() {
    const uint64_t old = state_;
    state_ = Step(old);
    const auto xorShifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    const auto rotation = uint32_t(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const auto span = uint32_t(int64_t(b) - int64_t(a));
    // Draws below 2^32 mod span would make the low results likelier; redraw them.
    const uint32_t threshold = (0u - span) % span;
    uint32_t draw = NextU32();
    while (draw < threshold) draw = NextU32();
    return int(int64_t(a) + int64_t(draw % span));
}

float Random::value() {
    return float(NextU32() >> 8) / float(kFloatSteps);
}

float Random::Range(float a, float b) {
    // Worked in double and rounded to float once: a compiler that fuses the
    // multiply-add changes only the double's last bit, which all but never moves the
    // float we return, so platforms agree.
    const double t = double(value());
    const auto result = float(double(a) + (double(b) - double(a)) * t);
    return std::clamp(result, std::min(a, b), std::max(a, b));
}

}  // namespace engine
