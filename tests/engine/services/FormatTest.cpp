/*
 * Compares Format's output with tables of expected strings: Composite fills numbered items in a
 * template, Number applies a digit pattern and ToString writes the plain form. The fixture's
 * CapturedLog counts errors, which tells good input, with none, from malformed input, which still
 * yields text but logs an error. The last test draws seeded random values and checks that their
 * plain text reads back as the same number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/services/Format.h"
#include "engine/services/Random.h"
#include "tests/engine/services/CapturedLog.h"

using namespace engine;

namespace {

class FormatTest : public ::testing::Test {
  protected:
    std::size_t Errors() const { return log.Errors(); }
    log_test::CapturedLog log;
};

// The field got is filled while the table is being built, so a row's errors are already logged
// before the loop compares anything.
struct CompositeCase {
    std::string got, expected;
};

TEST_F(FormatTest, CompositeItems) {
    const std::string name = "跑者";
    // D gives a minimum number of digits: 7 becomes 007, 1234 keeps all four, and the sign is not
    // counted, so -7 becomes -007. Doubled braces stand for one literal brace, so {{{0}}} is an
    // item between two of them. 1.005f is stored slightly below 1.005 yet gives 1.01, because
    // rounding works on decimal digits.
    const std::vector<CompositeCase> cases = {
        {Format::Composite("{0:D3}", 7), "007"},
        {Format::Composite("{0:D3}", 1234), "1234"},
        {Format::Composite("{0:D3}", -7), "-007"},
        {Format::Composite("{0:d2}", 0), "00"},
        {Format::Composite("{0:D}", 42), "42"},
        {Format::Composite("{0} hours {1} minute", 23, 59), "23 hours 59 minute"},
        {Format::Composite("Level/Level{0}", 3), "Level/Level3"},
        {Format::Composite("{1}-{0}-{1}", "a", "b"), "b-a-b"},
        {Format::Composite("{0}", name), "跑者"},
        {Format::Composite("{0}", 1.5f), "1.5"},
        {Format::Composite("{0}", 2.0f), "2"},
        {Format::Composite("{0}", true), "True"},
        {Format::Composite("{0}", int64_t{-9000000000}), "-9000000000"},
        {Format::Composite("{0:0.00}", 1.005f), "1.01"},
        {Format::Composite("{0:0.0}s", 9.96f), "10.0s"},
        {Format::Composite("{{{0}}}", 5), "{5}"},
        {Format::Composite("no items"), "no items"},
    };
    for (const CompositeCase& c : cases) EXPECT_EQ(c.got, c.expected);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(FormatTest, MalformedItemsStayInTheTextAndAreLogged) {
    // Two outcomes are mixed here. An item that cannot be read, or that has no argument, stays in
    // the text as written; a format that does not suit the value's type is dropped and the value
    // appears plainly, as with D3 on 1.5.
    const std::vector<CompositeCase> cases = {
        {Format::Composite("{1}", 5), "{1}"},
        {Format::Composite("a{x}b", 5), "a{x}b"},
        {Format::Composite("a}b", 5), "a}b"},
        {Format::Composite("{0", 5), "{0"},
        {Format::Composite("{}", 5), "{}"},
        {Format::Composite("{0:D3}", 1.5f), "1.5"},
        {Format::Composite("{0:0.0}", "text"), "text"},
    };
    for (const CompositeCase& c : cases) EXPECT_EQ(c.got, c.expected);
    // A row added to this table must log exactly one error, or this count no longer fits.
    EXPECT_EQ(Errors(), cases.size());
}

struct NumberCase {
    Format::Arg value;
    const char* pattern;
    const char* expected;
};

TEST_F(FormatTest, NumberRoundsHalfAwayFromZeroOnDecimalDigits) {
    // A 0 in the pattern forces a digit and a # shows one only if needed: 3 under 0.## is 3, and
    // 0.25 under #.## loses its leading zero. Other characters are copied, such as the s in
    // 12.35s. Halves move away from zero on both sides, so 0.5 gives 1 and -0.5 gives -1.
    const std::vector<NumberCase> cases = {
        {1.23456f, "0.000", "1.235"},
        {0.0f, "0.000", "0.000"},
        {12.0005f, "0.000", "12.001"},  // stored as 12.000499…; shown as written
        {12.0005, "0.000", "12.001"},
        {-1.23456f, "0.000", "-1.235"},
        {-0.0004f, "0.000", "0.000"},  // rounds to zero: no sign
        {9.9996f, "0.000", "10.000"},
        {0.5f, "0", "1"},
        {-0.5f, "0", "-1"},
        {2.5f, "0", "3"},
        {0.005f, "0.00", "0.01"},
        {0.001f, "0.00", "0.00"},
        {1.5f, "0.##", "1.5"},
        {3.0f, "0.##", "3"},
        {0.25f, "#.##", ".25"},
        {7, "000", "007"},
        {-7, "0.0", "-7.0"},
        {123456789.0f, "0", "123456800"},  // a float holds 7 digits
        {12.345f, "0.00s", "12.35s"},
        {45.0f, "x 0", "x 45"},
        {std::numeric_limits<float>::quiet_NaN(), "0.00", "NaN"},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Format::Number(c.value, c.pattern), c.expected);
    }
    // NaN is counted as ordinary input too: it ignores the pattern but logs nothing.
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(FormatTest, NumberWithoutPlaceholdersIsLogged) {
    EXPECT_EQ(Format::Number(1.5f, "abc"), "1.5");
    // Two decimal points make the pattern unusable, just as having no placeholder does; both fall
    // back to the plain text.
    EXPECT_EQ(Format::Number(1.5f, "0.0.0"), "1.5");
    EXPECT_EQ(Errors(), 2u);
}

struct PlainCase {
    std::string got, expected;
};

TEST_F(FormatTest, PlainTextIsShortest) {
    // Very large and very small values switch to an exponent of at least two digits: 0.0001 is
    // still written out while 1e-5 becomes 1E-05, and for a double 1e14 is written out while 1e15
    // becomes 1E+15.
    const std::vector<PlainCase> cases = {
        {Format::ToString(1.5f), "1.5"},
        {Format::ToString(2.0f), "2"},
        {Format::ToString(0.1f), "0.1"},
        {Format::ToString(-3.25f), "-3.25"},
        {Format::ToString(0.0f), "0"},
        {Format::ToString(0.0001f), "0.0001"},
        {Format::ToString(1e-5f), "1E-05"},
        {Format::ToString(123456.7f), "123456.7"},
        {Format::ToString(16777216.0f), "16777216"},
        {Format::ToString(1e16f), "1E+16"},
        {Format::ToString(-std::numeric_limits<float>::infinity()), "-Infinity"},
        {Format::ToString(1.0 / 3.0), "0.3333333333333333"},
        {Format::ToString(1e14), "100000000000000"},
        {Format::ToString(1e15), "1E+15"},
        {Format::ToString(2.5e-300), "2.5E-300"},
    };
    for (const PlainCase& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST_F(FormatTest, PlainTextReadsBackAsTheSameValue) {
    // The fixed seed makes a failing value come up again on the next run.
    Random::InitState(99);
    for (int i = 0; i < 5000; ++i) {
        // Powers run from -12 to 12, since an integer range leaves out its upper bound. The values
        // therefore include some small enough for the exponent form.
        const float magnitude = std::pow(10.0f, float(Random::Range(-12, 13)));
        const float value = Random::Range(-1.0f, 1.0f) * magnitude;
        const std::string text = Format::ToString(value);
        // strtof reads straight to float; going through double could round twice and miss the
        // exact value compared here.
        ASSERT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
        // A third of the value generally has no short decimal form, so the text needs close to the
        // full precision of a double.
        const double wide = double(value) / 3.0;
        ASSERT_EQ(std::strtod(Format::ToString(wide).c_str(), nullptr), wide);
    }
}

}  // namespace
