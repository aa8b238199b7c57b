#pragma once
// A local calendar date and time of day, to the second, with no time zone: the
// game only ever compares and shows the player's own wall-clock time. Proleptic
// Gregorian calendar; the date arithmetic is our own (days from 1970-01-01), so no
// time zone database is involved.
//
// Every value lies within the years 1..9999, the range that Parse reads back:
// arithmetic that would leave it stops at its first or last second, so a date the
// game writes can always be read again.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/TimeSpan.h"

namespace engine {

class DateTime {
  public:
    static constexpr std::string_view kDefaultPattern = "yyyy-MM-dd HH:mm:ss";

    // 1970-01-01 00:00:00.
    constexpr DateTime() = default;
    // Null unless every part is in range: year 1..9999, a real day of that month,
    // hour 0..23, minute and second 0..59.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0);
    // 0001-01-01 00:00:00 and 9999-12-31 23:59:59.
    static constexpr DateTime MinValue() { return DateTime(kMinSeconds); }
    static constexpr DateTime MaxValue() { return DateTime(kMaxSeconds); }
    // Seconds counted on this calendar from 1970-01-01 00:00:00 (not UTC), held
    // within MinValue()..MaxValue().
    static constexpr DateTime FromSecondsSinceEpoch(int64_t seconds) { return DateTime(seconds); }
    constexpr int64_t SecondsSinceEpoch() const { return seconds_; }

    int Year() const;
    int Month() const;  // 1..12
    int Day() const;    // 1..31
    int Hour() const;
    int Minute() const;
    int Second() const;
    int DayOfWeek() const;  // 0 = Sunday .. 6 = Saturday
    DateTime Date() const;  // the same day at 00:00:00

    DateTime AddSeconds(int64_t seconds) const;
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddDays(int64_t days) const { return *this + TimeSpan::FromDays(days); }
    DateTime operator+(TimeSpan span) const { return AddSeconds(span.WholeSeconds()); }
    DateTime operator-(TimeSpan span) const { return AddSeconds(-span.WholeSeconds()); }
    TimeSpan operator-(DateTime other) const {
        return TimeSpan::FromSeconds(seconds_ - other.seconds_);
    }
    constexpr auto operator<=>(const DateTime&) const = default;

    // Pattern tokens: yyyy (4 digits), MM, dd, HH, mm, ss (2 digits); any other
    // character stands for itself. ToString() gives "2024-03-09 07:05:00".
    std::string ToString(std::string_view pattern = kDefaultPattern) const;
    // Strict: the text must match the pattern exactly, with every digit present, and
    // name a real date and time. Parts the pattern lacks are 1970-01-01 00:00:00's.
    static std::optional<DateTime> Parse(std::string_view text,
                                         std::string_view pattern = kDefaultPattern);

  private:
    static constexpr int64_t kMinSeconds = -62135596800;  // 0001-01-01 00:00:00
    static constexpr int64_t kMaxSeconds = 253402300799;  // 9999-12-31 23:59:59

    constexpr explicit DateTime(int64_t seconds)
        : seconds_(seconds < kMinSeconds   ? kMinSeconds
                   : seconds > kMaxSeconds ? kMaxSeconds
                                           : seconds) {}
    int64_t seconds_ = 0;
};

}  // namespace engine
