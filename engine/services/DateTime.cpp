/*
 * Implements calendar arithmetic on a single count of seconds from 1970-01-01 00:00:00. FromParts
 * checks the parts and turns them into that count through DaysFromCivil; the getters and ToString
 * go back through CivilFromDays and the seconds since midnight. Division rounds down throughout,
 * so dates before 1970 follow the same path as later ones. ToString and Parse walk a pattern with
 * the same NextToken, which keeps writing and reading in step.
 */
#include "engine/services/DateTime.h"

#include <array>

namespace engine {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
// 1970-01-01 counted from 0000-03-01, the start of a March-based 400-year era.
constexpr int64_t kEpochDayOffset = 719468;
// 400 years of 365 days plus 97 leap days.
constexpr int64_t kDaysPerEra = 146097;

struct Civil {
    int year = 1970, month = 1, day = 1;
};

// Rounds towards minus infinity, where C++ division truncates towards zero. Second -1 divided by
// 86400 gives day -1, not day 0. b must not be zero.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Years are counted from March so that the leap day falls at the end of the year;
// a 400-year era then repeats exactly.
int64_t DaysFromCivil(const Civil& c) {
    // January and February belong to the previous March-based year. For 1970-01-01 this gives year
    // 1969, era 4 and yearOfEra 369.
    const int64_t year = c.year - (c.month <= 2 ? 1 : 0);
    const int64_t era = FloorDiv(year, 400);
    const int64_t yearOfEra = year - era * 400;
    const int64_t marchMonth = (c.month + 9) % 12;
    // With March as 0, (153 * m + 2) / 5 is the number of days before month m: 31 for April, 61
    // for May, 306 for January.
    const int64_t dayOfYear = (153 * marchMonth + 2) / 5 + c.day - 1;
    // Adds a leap day every fourth year except at centuries. 1970-01-01 gives 134685 + 92 - 3 +
    // 306 = 135080, and with four eras 719468, which the epoch offset brings to day 0.
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * kDaysPerEra + dayOfEra - kEpochDayOffset;
}

Civil CivilFromDays(int64_t days) {
    days += kEpochDayOffset;
    const int64_t era = FloorDiv(days, kDaysPerEra);
    const int64_t dayOfEra = days - era * kDaysPerEra;
    // Takes out the leap days so that dividing by 365 gives whole years. The last term matters
    // only on the era's final day, 146096: 146096 - 100 + 4 - 1 = 145999 gives year 399, where
    // 146000 would give 400.
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula of DaysFromCivil: day 306 gives 1532 / 153 = 10, which is January.
    const int64_t marchMonth = (5 * dayOfYear + 2) / 153;
    Civil c;
    c.day = int(dayOfYear - (153 * marchMonth + 2) / 5 + 1);
    c.month = int(marchMonth < 10 ? marchMonth + 3 : marchMonth - 9);
    c.year = int(yearOfEra + era * 400 + (c.month <= 2 ? 1 : 0));
    return c;
}

bool IsLeap(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// month must be 1..12, as it indexes the table.
int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

enum class Part { Year, Month, Day, Hour, Minute, Second, Literal };

struct Token {
    Part part = Part::Literal;
    int width = 1;  // digits of a part, or 1 for a literal character
};

// Matching is case-sensitive, which tells MM (month) from mm (minute). An incomplete token such as
// "yyy" is read as literal characters, one at a time.
Token NextToken(std::string_view pattern) {
    static constexpr std::array<std::pair<std::string_view, Part>, 6> kTokens = {{
        {"yyyy", Part::Year},
        {"MM", Part::Month},
        {"dd", Part::Day},
        {"HH", Part::Hour},
        {"mm", Part::Minute},
        {"ss", Part::Second},
    }};
    for (const auto& [text, part] : kTokens) {
        if (pattern.substr(0, text.size()) == text) return {part, int(text.size())};
    }
    return {};
}

struct Parts {
    Civil date;
    int hour = 0, minute = 0, second = 0;

    // Literal would fall through to second, so callers handle literals before indexing.
    int& operator[](Part part) {
        switch (part) {
            case Part::Year:
                return date.year;
            case Part::Month:
                return date.month;
            case Part::Day:
                return date.day;
            case Part::Hour:
                return hour;
            case Part::Minute:
                return minute;
            default:
                return second;
        }
    }
};

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                            int second) {
    // The order matters: && stops at a bad month before DaysInMonth can index its table with it.
    const bool valid = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                       day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
                       minute <= 59 && second >= 0 && second <= 59;
    if (!valid) return std::nullopt;
    const int64_t days = DaysFromCivil({year, month, day});
    return DateTime(days * kSecondsPerDay + hour * 3600 + minute * 60 + second);
}

DateTime DateTime::AddSeconds(int64_t seconds) const {
    // seconds_ is in range, so neither bound below can overflow.
    if (seconds > kMaxSeconds - seconds_) return MaxValue();
    // Compared against the room left instead of adding first, since the sum for a very large count
    // could overflow before the constructor clamps it.
    if (seconds < kMinSeconds - seconds_) return MinValue();
    return DateTime(seconds_ + seconds);
}

int DateTime::Year() const {
    return CivilFromDays(FloorDiv(seconds_, kSecondsPerDay)).year;
}
int DateTime::Month() const {
    return CivilFromDays(FloorDiv(seconds_, kSecondsPerDay)).month;
}
int DateTime::Day() const {
    return CivilFromDays(FloorDiv(seconds_, kSecondsPerDay)).day;
}

int DateTime::Hour() const {
    // Date() rounds down to midnight, so the difference is 0..86399 before 1970 too: second -1 has
    // midnight -86400 and reads as 23:59:59.
    return int((seconds_ - Date().seconds_) / 3600);
}
int DateTime::Minute() const {
    return int((seconds_ - Date().seconds_) / 60 % 60);
}
int DateTime::Second() const {
    return int((seconds_ - Date().seconds_) % 60);
}

// The first remainder can be negative, -6..6; adding 11 makes it positive before the second. Day 0
// gives 4 and day -1 gives 3, Wednesday.
int DateTime::DayOfWeek() const {
    // 1970-01-01 was a Thursday.
    return int((FloorDiv(seconds_, kSecondsPerDay) % 7 + 11) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(FloorDiv(seconds_, kSecondsPerDay) * kSecondsPerDay);
}

std::string DateTime::ToString(std::string_view pattern) const {
    Parts parts;
    parts.date = CivilFromDays(FloorDiv(seconds_, kSecondsPerDay));
    parts.hour = Hour();
    parts.minute = Minute();
    parts.second = Second();
    std::string out;
    while (!pattern.empty()) {
        const Token token = NextToken(pattern);
        if (token.part == Part::Literal) {
            out += pattern.front();
        } else {
            std::string digits = std::to_string(parts[token.part]);
            // Pads with zeros so that Parse finds the width it expects: year 33 becomes "0033".
            if (int(digits.size()) < token.width)
                digits.insert(0, token.width - digits.size(), '0');
            out += digits;
        }
        pattern.remove_prefix(token.width);
    }
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view text, std::string_view pattern) {
    Parts parts;
    while (!pattern.empty()) {
        const Token token = NextToken(pattern);
        // Guards both front() and remove_prefix below, which need that many characters to be
        // present.
        if (text.size() < std::size_t(token.width)) return std::nullopt;
        if (token.part == Part::Literal) {
            if (text.front() != pattern.front()) return std::nullopt;
        } else {
            int value = 0;
            for (char c : text.substr(0, token.width)) {
                // Signs and spaces are rejected too. With at most four digits, value cannot
                // overflow.
                if (c < '0' || c > '9') return std::nullopt;
                value = value * 10 + (c - '0');
            }
            // Ranges are left to FromParts at the end, because a day can be judged only once month
            // and year are known. If a token occurs twice, the later value wins.
            parts[token.part] = value;
        }
        text.remove_prefix(token.width);
        pattern.remove_prefix(token.width);
    }
    // Text left over after the pattern is a mismatch, not something to ignore.
    if (!text.empty()) return std::nullopt;
    return FromParts(parts.date.year, parts.date.month, parts.date.day, parts.hour, parts.minute,
                     parts.second);
}

}  // namespace engine
