/*
 * Checks DateTime and TimeSpan as a calendar of whole seconds from year 1 to year 9999: parsing,
 * formatting, single fields, arithmetic and what happens at the limits. Expected values are mostly
 * written as text and turned into a DateTime by At, so many tests depend on Parse. The calendar
 * walk does not: it counts days by month length and compares the day arithmetic with that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/DateTime.h"

using namespace engine;

namespace {

// A text that does not parse is recorded as a failure and replaced by a default DateTime, so the
// calling test goes on without reading an empty optional.
DateTime At(const char* text) {
    const auto parsed = DateTime::Parse(text);
    EXPECT_TRUE(parsed) << text;
    return parsed.value_or(DateTime{});
}

// The field dayOfWeek counts from Sunday as 0: 1970-01-01 was a Thursday, hence 4.
struct PartsCase {
    const char* text;
    int year, month, day, hour, minute, second, dayOfWeek;
};

TEST(DateTimeTest, ParseReadsEveryPartAndFormatsBack) {
    // The rows take in the epoch, leap days and both ends of the range. 1969-12-31 23:59:59 lies
    // one second before the epoch, so its count is negative, and a division that rounds toward
    // zero would put it on the wrong day.
    const std::vector<PartsCase> cases = {
        {"1970-01-01 00:00:00", 1970, 1, 1, 0, 0, 0, 4},
        {"2024-02-29 23:59:59", 2024, 2, 29, 23, 59, 59, 4},
        {"2000-02-29 12:30:05", 2000, 2, 29, 12, 30, 5, 2},
        {"1969-12-31 23:59:59", 1969, 12, 31, 23, 59, 59, 3},
        {"0001-01-01 00:00:00", 1, 1, 1, 0, 0, 0, 1},
        {"9999-12-31 23:59:59", 9999, 12, 31, 23, 59, 59, 5},
    };
    for (const PartsCase& c : cases) {
        SCOPED_TRACE(c.text);
        const DateTime t = At(c.text);
        EXPECT_EQ(t.Year(), c.year);
        EXPECT_EQ(t.Month(), c.month);
        EXPECT_EQ(t.Day(), c.day);
        EXPECT_EQ(t.Hour(), c.hour);
        EXPECT_EQ(t.Minute(), c.minute);
        EXPECT_EQ(t.Second(), c.second);
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(t.ToString(), c.text);
        EXPECT_EQ(DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second), t);
    }
    // One day of 86400 seconds plus one second.
    EXPECT_EQ(At("1970-01-02 00:00:01").SecondsSinceEpoch(), 86401);
}

TEST(DateTimeTest, ParseIsStrict) {
    // The rejects cover days that do not exist (2100 is no leap year, as it divides by 100 but not
    // by 400), fields out of range, missing zero padding, a wrong separator, spaces at either end,
    // missing parts, a sign in place of a digit and digits outside ASCII.
    const std::vector<const char*> rejected = {
        "2023-02-29 00:00:00",
        "2100-02-29 00:00:00",
        "2024-04-31 00:00:00",
        "2024-13-01 00:00:00",
        "2024-00-10 00:00:00",
        "2024-01-00 00:00:00",
        "2024-01-01 24:00:00",
        "2024-01-01 23:60:00",
        "2024-01-01 23:00:60",
        "0000-01-01 00:00:00",
        "2024-1-01 00:00:00",
        "2024-01-01 0:00:00",
        "2024-01-01T00:00:00",
        "2024-01-01 00:00:00 ",
        " 2024-01-01 00:00:00",
        "2024-01-01",
        "",
        "+024-01-01 00:00:00",
        "2024-01-01 00:00:0x",
        "２０２４-01-01 00:00:00",
    };
    for (const char* text : rejected) EXPECT_FALSE(DateTime::Parse(text)) << '"' << text << '"';
}

TEST(DateTimeTest, PatternsForFileNamesAndDays) {
    const DateTime t = At("2024-03-09 07:05:00");
    EXPECT_EQ(t.ToString("yyyyMMdd-HHmmss"), "20240309-070500");
    EXPECT_EQ(t.ToString("dd/MM/yyyy"), "09/03/2024");
    // A pattern without time fields gives midnight, hence the comparison with Date().
    EXPECT_EQ(DateTime::Parse("09/03/2024", "dd/MM/yyyy"), t.Date());
    // The calendar check applies under a custom pattern too: February has no day 31.
    EXPECT_FALSE(DateTime::Parse("31/02/2024", "dd/MM/yyyy"));
}

struct AddCase {
    const char* start;
    TimeSpan add;
    const char* expected;
};

TEST(DateTimeTest, AddingTimeCrossesDaysMonthsYearsAndLeapDays) {
    // Going back 25 hours from 2024-03-01 00:30 passes through the leap day: 24 hours lead to
    // 02-29 00:30 and one more to 02-28 23:30. The year 2024 has 366 days, so adding that many
    // lands on the next 1 January.
    const std::vector<AddCase> cases = {
        {"2024-02-28 23:00:00", TimeSpan::FromHours(2), "2024-02-29 01:00:00"},
        {"2023-02-28 23:00:00", TimeSpan::FromHours(2), "2023-03-01 01:00:00"},
        {"2100-02-28 12:00:00", TimeSpan::FromDays(1), "2100-03-01 12:00:00"},
        {"2000-02-28 12:00:00", TimeSpan::FromDays(1), "2000-02-29 12:00:00"},
        {"1999-12-31 23:59:59", TimeSpan::FromSeconds(1), "2000-01-01 00:00:00"},
        {"1970-01-01 00:00:00", TimeSpan::FromSeconds(-1), "1969-12-31 23:59:59"},
        {"2024-03-01 00:30:00", TimeSpan::FromHours(-25), "2024-02-28 23:30:00"},
        {"2024-01-01 00:00:00", TimeSpan::FromHours(0.5), "2024-01-01 00:30:00"},
        {"2024-01-01 00:00:00", TimeSpan::FromDays(366), "2025-01-01 00:00:00"},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.start);
        const DateTime start = At(c.start);
        const DateTime end = start + c.add;
        EXPECT_EQ(end.ToString(), c.expected);
        // Each sum is also undone in both ways. This holds only because no row reaches the ends of
        // the range, where a clamped result could not be reversed.
        EXPECT_EQ(end - start, c.add);
        EXPECT_EQ(end - c.add, start);
        EXPECT_EQ(start.AddSeconds(c.add.WholeSeconds()), end);
    }
    EXPECT_EQ(At("2024-01-01 10:00:00").AddHours(1.5).ToString(), "2024-01-01 11:30:00");
    EXPECT_EQ(At("2024-01-31 10:00:00").AddDays(1).ToString(), "2024-02-01 10:00:00");
}

// Walks the calendar one day at a time with nothing but month lengths, and checks
// that DateTime's day arithmetic lands on the same dates.
TEST(DateTimeTest, DayArithmeticMatchesACalendarWalk) {
    auto daysIn = [](int year, int month) {
        // By this rule 1900 is a common year and 2000 a leap year. The walk from 1600 to 2400
        // meets both kinds of century.
        const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        const int lengths[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        return lengths[month - 1];
    };
    int year = 1600, month = 1, day = 1, weekday = 6;  // 1600-01-01 was a Saturday
    // The odd time of day shows that adding days leaves hours, minutes and seconds alone.
    const DateTime start = *DateTime::FromParts(year, month, day, 6, 7, 8);
    for (int64_t n = 0; year <= 2400; ++n) {
        // Counted from the fixed start, not from the day before, so large values of n are tested
        // as well as small ones.
        const DateTime t = start.AddDays(n);
        // ASSERT stops at the first wrong day; with EXPECT one slip could be reported for each of
        // the many days after it.
        ASSERT_EQ(t, DateTime::FromParts(year, month, day, 6, 7, 8)) << year << '-' << month;
        ASSERT_EQ(t.Year(), year);
        ASSERT_EQ(t.Month(), month);
        ASSERT_EQ(t.Day(), day);
        ASSERT_EQ(t.DayOfWeek(), weekday);
        weekday = (weekday + 1) % 7;
        if (++day > daysIn(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
}

TEST(DateTimeTest, ComparisonAndSpanParts) {
    const DateTime a = At("2024-05-01 10:00:00");
    const DateTime b = At("2024-05-02 09:59:59");
    EXPECT_LT(a, b);
    EXPECT_GT(b, a);
    EXPECT_EQ(a, At("2024-05-01 10:00:00"));
    EXPECT_LT(a.Date(), a);
    EXPECT_EQ(b.Date(), At("2024-05-02 00:00:00"));

    // The span is one second short of a day: 86399 seconds split into 0 days, 23 hours, 59 minutes
    // and 59 seconds.
    const TimeSpan left = b - a;
    EXPECT_EQ(left.Days(), 0);
    EXPECT_EQ(left.Hours(), 23);
    EXPECT_EQ(left.Minutes(), 59);
    EXPECT_EQ(left.Seconds(), 59);
    // TotalHours gives the whole span as a fraction, here just under 24, while Hours gives only
    // the part beside the days.
    EXPECT_DOUBLE_EQ(left.TotalHours(), 86399.0 / 3600.0);
    const TimeSpan back = a - b;
    // The parts of a negative span each carry the minus sign: -86399 seconds read as -23 hours and
    // -59 minutes.
    EXPECT_EQ(back.Hours(), -23);
    EXPECT_EQ(back.Minutes(), -59);
    EXPECT_LT(back, TimeSpan{});
}

}  // namespace

// Results beyond either end stop at that end, even where the amount added, such as 1e300 hours,
// does not fit in a 64-bit count of seconds.
TEST(DateTimeTest, ArithmeticStopsAtTheReadableRange) {
    const DateTime last = At("9999-12-31 23:59:59");
    const DateTime first = At("0001-01-01 00:00:00");
    EXPECT_EQ(DateTime::MaxValue(), last);
    EXPECT_EQ(DateTime::MinValue(), first);
    struct Case {
        const char* from;
        // Lambdas without captures convert to this plain function pointer, so each row can bring
        // its own operation.
        DateTime (*move)(DateTime);
        DateTime expected;
    };
    const std::vector<Case> cases = {
        {"9999-12-31 10:00:00", [](DateTime t) { return t.AddHours(24); }, last},
        {"9999-12-31 23:59:59", [](DateTime t) { return t.AddSeconds(1); }, last},
        {"2024-01-01 00:00:00", [](DateTime t) { return t.AddSeconds(INT64_MAX); }, last},
        {"2024-01-01 00:00:00", [](DateTime t) { return t.AddSeconds(INT64_MIN); }, first},
        {"2024-01-01 00:00:00", [](DateTime t) { return t.AddHours(1e300); }, last},
        {"2024-01-01 00:00:00", [](DateTime t) { return t.AddHours(-1e300); }, first},
        {"2024-01-01 00:00:00", [](DateTime t) { return t.AddDays(INT64_MAX); }, last},
        {"0001-01-01 00:00:30", [](DateTime t) { return t - TimeSpan::FromHours(1); }, first},
        {"2024-01-01 00:00:00",
         [](DateTime t) { return DateTime::FromSecondsSinceEpoch(INT64_MIN) + (t - t); }, first},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // The row built from INT64_MIN uses its start only for t - t, a zero span. It shows that a
        // DateTime made from an extreme count also ends up at the first moment.
        const DateTime moved = c.move(At(c.from));
        EXPECT_EQ(moved, c.expected);
        EXPECT_EQ(DateTime::Parse(moved.ToString()), moved) << "what is written reads back";
    }
    // Spans hold at their own limit instead of wrapping.
    const TimeSpan huge = TimeSpan::FromHours(1e300);
    EXPECT_EQ((huge + huge).WholeSeconds(), TimeSpan::kLimitSeconds);
    EXPECT_EQ((-huge - huge).WholeSeconds(), -TimeSpan::kLimitSeconds);
    // NaN compares false with every limit, so clamping by comparison would let it through; it has
    // to become a zero span.
    EXPECT_EQ(TimeSpan::FromHours(std::nan("")).WholeSeconds(), 0);
}
