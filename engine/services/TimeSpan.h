#pragma once
#include <cmath>
#include <compare>
#include <cstdint>

namespace engine {

// A signed length of time with one-second resolution, as the game's date logic needs.
// Held within ±kLimitSeconds (some 73 billion years, far past any date) so that no
// sum, difference or conversion of spans can overflow; beyond it, values stop there.
class TimeSpan {
  public:
    static constexpr int64_t kLimitSeconds = int64_t{1} << 61;

    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromSeconds(int64_t seconds) { return TimeSpan(seconds); }
    // Fractional inputs round to the nearest second; NaN is no time at all.
    static TimeSpan FromHours(double hours) {
        const double seconds = hours * 3600.0;
        if (std::isnan(seconds)) return {};
        constexpr auto kLimit = static_cast<double>(kLimitSeconds);
        return TimeSpan(std::llround(seconds < -kLimit  ? -kLimit
                                     : seconds > kLimit ? kLimit
                                                        : seconds));
    }
    static constexpr TimeSpan FromDays(int64_t days) {
        constexpr int64_t kLimitDays = kLimitSeconds / 86400;
        return TimeSpan(days < -kLimitDays  ? -kLimitSeconds
                        : days > kLimitDays ? kLimitSeconds
                                            : days * 86400);
    }

    constexpr int64_t WholeSeconds() const { return seconds_; }
    constexpr double TotalHours() const { return double(seconds_) / 3600.0; }
    // Components, truncated toward zero and carrying the span's sign: a span of
    // -1 h 30 min has Hours() -1 and Minutes() -30.
    constexpr int64_t Days() const { return seconds_ / 86400; }
    constexpr int Hours() const { return int(seconds_ / 3600 % 24); }
    constexpr int Minutes() const { return int(seconds_ / 60 % 60); }
    constexpr int Seconds() const { return int(seconds_ % 60); }

    constexpr TimeSpan operator+(TimeSpan other) const {
        return TimeSpan(seconds_ + other.seconds_);
    }
    constexpr TimeSpan operator-(TimeSpan other) const {
        return TimeSpan(seconds_ - other.seconds_);
    }
    constexpr TimeSpan operator-() const { return TimeSpan(-seconds_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

  private:
    constexpr explicit TimeSpan(int64_t seconds)
        : seconds_(seconds < -kLimitSeconds  ? -kLimitSeconds
                   : seconds > kLimitSeconds ? kLimitSeconds
                                             : seconds) {}
    int64_t seconds_ = 0;
};

}  // namespace engine
