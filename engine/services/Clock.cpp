#include "engine/services/Clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace engine {

DateTime Clock::Now() {
    return set_ ? now_ : SystemNow();
}

DateTime Clock::SystemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const auto date = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                          local.tm_hour, local.tm_min, std::min(local.tm_sec, 59));
    return date.value_or(DateTime{});
}

void Clock::Set(DateTime now) {
    set_ = true;
    now_ = now;
    fraction_ = 0;
}

void Clock::Advance(double seconds) {
    if (!set_) Set(SystemNow());
    // Frame times such as 1/60 s do not sum to whole seconds exactly; a hair's margin
    // keeps sixty frames from showing as 0.999… s.
    constexpr double kMargin = 1e-9;
    if (std::isnan(seconds)) return;
    const double total = fraction_ + seconds;
    const double whole = std::floor(total + kMargin);
    // Past the span limit the date has long stopped at an end of its range anyway.
    constexpr auto kLimit = static_cast<double>(TimeSpan::kLimitSeconds);
    now_ = now_.AddSeconds(int64_t(std::clamp(whole, -kLimit, kLimit)));
    fraction_ = std::max(0.0, total - whole);
}

void Clock::Tick(double frameSeconds) {
    if (set_ && frameSeconds > 0) Advance(frameSeconds);
}

void Clock::FollowSystem() {
    set_ = false;
    fraction_ = 0;
}

}  // namespace engine
