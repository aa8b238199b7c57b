#pragma once
#include <cmath>
#include <compare>
#include <cstdint>

namespace engine {

// A signed length of time with one-second resolution, as the game's date logic needs.
class TimeSpan {
  public:
    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromSeconds(int64_t seconds) { return TimeSpan(seconds); }
    // Fractional inputs round to the nearest second.
    static TimeSpan FromHours(double hours) { return TimeSpan(std::llround(hours * 3600.0)); }
    static constexpr TimeSpan FromDays(int64_t days) { return TimeSpan(days * 86400); }

    constexpr int64_t WholeSeconds() const { return seconds_; }
    constexpr double TotalSeconds() const { return double(seconds_); }
    constexpr double TotalMinutes() const { return double(seconds_) / 60.0; }
    constexpr double TotalHours() const { return double(seconds_) / 3600.0; }
    constexpr double TotalDays() const { return double(seconds_) / 86400.0; }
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
    constexpr explicit TimeSpan(int64_t seconds) : seconds_(seconds) {}
    int64_t seconds_ = 0;
};

}  // namespace engine
