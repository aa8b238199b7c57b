/*
 * Turns values into text. Floating-point numbers, and integers with a format, pass through
 * Decimal, a digit string with a point position, so rounding and layout work on decimal digits and
 * not on binary values. CompositeList scans a pattern and hands each good item to FormatItem,
 * which picks plain text, zero padding or Number. Number parses the custom pattern and lets
 * ApplyPattern round and lay out the digits, while ToString sends the shortest digits to
 * PlainText. Bad items and formats are logged through Debug, and the output goes on with the raw
 * item or the plain value.
 */
#include "engine/services/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/services/Debug.h"

namespace engine {
namespace {

// The significant digits a custom format rounds from: a float's and a double's
// decimal precision.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
// Plain text switches to exponent form outside 1e-4 <= |value| < 1e15.
constexpr int kLargestPlainPoint = 15;
// Both limits compare with Decimal's point: 1e-4 is 0.1 × 10^-3, so its point of -3 is still
// plain, while 1e15 has point 16, one past the largest.
constexpr int kSmallestPlainPoint = -3;

// A number as decimal digits: value = 0.d1d2d3… × 10^point, with no leading or
// trailing zero digit (zero has no digits).
struct Decimal {
    bool negative = false;
    std::string digits;
    // May be negative or exceed the digit count: 0.05 is "5" with point -1, and 500 is "5" with
    // point 3.
    int point = 0;
};

// Reads printf's "%e" text, e.g. "-1.234500e+01".
Decimal FromExponentText(const char* text) {
    Decimal d;
    const char* c = text;
    if (*c == '-') {
        d.negative = true;
        ++c;
    }
    for (; *c != 'e'; ++c) {
        if (*c != '.') d.digits += *c;
    }
    const int exponent = std::atoi(c + 1);
    const std::size_t first = d.digits.find_first_not_of('0');
    // Negative zero keeps its flag here; PlainText and ApplyPattern drop the sign when there are
    // no digits.
    if (first == std::string::npos) {
        d.digits.clear();
        return d;
    }
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    // "%e" puts one digit before the point and Decimal puts none, hence the + 1: 1.2345e+01
    // becomes "12345" with point 2.
    d.point = exponent + 1;
    return d;
}

Decimal RoundedDigits(double value, int significant) {
    char text[64];
    // The precision of "%e" counts only the digits after the first, so 7 significant digits need
    // 6.
    std::snprintf(text, sizeof text, "%.*e", significant - 1, value);
    return FromExponentText(text);
}

// The fewest significant digits that read back as the same value.
template <typename Real>
Decimal ShortestDigits(Real value) {
    // 9 digits identify any float and 17 any double, so the last try is accepted without relying
    // on the comparison.
    const int most = sizeof(Real) == sizeof(float) ? 9 : 17;
    char text[64];
    for (int significant = 1;; ++significant) {
        std::snprintf(text, sizeof text, "%.*e", significant - 1, double(value));
        const Real back = sizeof(Real) == sizeof(float) ? Real(std::strtof(text, nullptr))
                                                        : Real(std::strtod(text, nullptr));
        if (back == value || significant == most) return FromExponentText(text);
    }
}

Decimal FromInteger(int64_t value) {
    Decimal d;
    d.negative = value < 0;
    // Through unsigned so that the most negative value has a magnitude too.
    const uint64_t magnitude = d.negative ? 0 - uint64_t(value) : uint64_t(value);
    d.digits = std::to_string(magnitude);
    // Taken before the trailing zeros go, as it must count them: 1200 becomes "12" with point 4.
    d.point = int(d.digits.size());
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    return d;
}

std::optional<std::string> NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return std::nullopt;
}

std::string PlainText(const Decimal& d) {
    if (d.digits.empty()) return "0";
    std::string out = d.negative ? "-" : "";
    const int count = int(d.digits.size());
    // Exponent form puts one digit before the point, so the printed exponent is point - 1: "1"
    // with point 17 gives "1E+16".
    if (d.point > kLargestPlainPoint || d.point < kSmallestPlainPoint) {
        out += d.digits[0];
        if (count > 1) out.append(".").append(d.digits, 1);
        const int exponent = d.point - 1;
        const std::string power = std::to_string(std::abs(exponent));
        out += exponent < 0 ? "E-" : "E+";
        if (power.size() < 2) out += '0';
        out += power;
    } else if (d.point <= 0) {
        // The zeros between the point and the first digit: "5" with point -2 gives "0.005".
        out.append("0.").append(-d.point, '0').append(d.digits);
    } else if (d.point >= count) {
        // Restores the trailing zeros that Decimal leaves out: "12" with point 4 gives "1200".
        out += d.digits + std::string(d.point - count, '0');
    } else {
        out.append(d.digits, 0, d.point).append(".").append(d.digits, d.point);
    }
    return out;
}

// Keeps `decimals` digits after the point, rounding half away from zero.
void RoundToDecimals(Decimal& d, int decimals) {
    // How many leading digits survive. 12.0005 to 3 decimals is "120005" with point 2, so 5 stay,
    // the sixth is '5' and "12000" becomes "12001".
    const int keep = d.point + decimals;
    if (keep >= int(d.digits.size())) return;
    // A negative keep means that even the first digit lies below the rounding digit, so the value
    // becomes zero. With keep 0 the first digit decides: 0.5 to no decimals becomes 1.
    const bool up = keep >= 0 && d.digits[keep] >= '5';
    d.digits.resize(std::max(keep, 0));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // The carry ran past the first digit, or no digit was kept: 9.99 to 1 decimal goes
            // from "99" to "00" to "100", and point grows from 1 to 2.
            d.digits.insert(0, 1, '1');
            ++d.point;
        }
    }
    const std::size_t last = d.digits.find_last_not_of('0');
    d.digits.erase(last == std::string::npos ? 0 : last + 1);
    // A negative point left on zero would make ApplyPattern write stray decimals: 0.004 under
    // "0.##" would give "0.00" instead of "0".
    if (d.digits.empty()) d.point = 0;
}

struct NumericPattern {
    std::string_view prefix, suffix;
    int minInteger = 0;   // '0's before the point
    int minDecimals = 0;  // up to the last '0' after the point
    int maxDecimals = 0;  // every placeholder after the point
};

std::optional<NumericPattern> ParseNumericPattern(std::string_view pattern) {
    constexpr std::string_view kPlaceholders = "0#.";
    const std::size_t begin = pattern.find_first_of(kPlaceholders);
    if (begin == std::string_view::npos) return std::nullopt;
    // Only the first run of placeholders is the number; whatever follows it is literal suffix,
    // even if it holds further placeholders.
    std::size_t end = pattern.find_first_not_of(kPlaceholders, begin);
    if (end == std::string_view::npos) end = pattern.size();
    const std::string_view body = pattern.substr(begin, end - begin);
    if (body.find_first_of("0#") == std::string_view::npos) return std::nullopt;
    const std::size_t dot = body.find('.');
    if (dot != std::string_view::npos && body.find('.', dot + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    NumericPattern p;
    p.prefix = pattern.substr(0, begin);
    p.suffix = pattern.substr(end);
    const std::string_view integer = body.substr(0, dot);
    for (char c : integer) p.minInteger += c == '0';
    if (dot != std::string_view::npos) {
        const std::string_view decimals = body.substr(dot + 1);
        p.maxDecimals = int(decimals.size());
        const std::size_t lastZero = decimals.rfind('0');
        // A '#' ahead of the last '0' counts as fixed too: "0.#0" has at least 2 decimals, "0.0##"
        // at least 1 and at most 3.
        p.minDecimals = lastZero == std::string_view::npos ? 0 : int(lastZero) + 1;
    }
    return p;
}

std::string ApplyPattern(Decimal d, const NumericPattern& p) {
    RoundToDecimals(d, p.maxDecimals);
    const int count = int(d.digits.size());
    std::string integer, decimals;
    // Positions past the stored digits are trailing zeros of the integer part.
    for (int i = 0; i < d.point; ++i) integer += i < count ? d.digits[i] : '0';
    // With no '0' before the point the integer part may stay empty: 0.5 under "#.00" gives ".50".
    if (int(integer.size()) < p.minInteger) integer.insert(0, p.minInteger - integer.size(), '0');
    // Negative positions are the zeros before the first digit: 0.05 has point -1, so the decimals
    // come out as "05".
    for (int i = d.point; i < count; ++i) decimals += i < 0 ? '0' : d.digits[i];
    if (int(decimals.size()) < p.minDecimals) decimals.append(p.minDecimals - decimals.size(), '0');
    // The sign goes ahead of the literal prefix: -5 under "x0" gives "-x5".
    std::string out = d.negative && !d.digits.empty() ? "-" : "";
    out.append(p.prefix).append(integer);
    if (!decimals.empty()) out.append(".").append(decimals);
    return out.append(p.suffix);
}

std::string PlainArg(const Format::Arg& arg) {
    return std::visit(
        [](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::same_as<T, std::string_view>) {
                return std::string(value);
            } else if constexpr (std::same_as<T, int64_t>) {
                return std::to_string(value);
            } else {
                // The stored type picks the overload, so a float gets a float's shortest digits,
                // not the longer ones of its double value.
                return Format::ToString(value);
            }
        },
        arg.value());
}

bool IsZeroPadFormat(std::string_view itemFormat) {
    // A bare "D" passes as width 0, while "D3x" does not and is treated as a custom numeric
    // format.
    if (itemFormat.empty() || (itemFormat[0] != 'D' && itemFormat[0] != 'd')) return false;
    return itemFormat.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

std::string ZeroPadded(int64_t value, std::string_view widthText) {
    const std::size_t width = widthText.empty() ? 0 : std::stoul(std::string(widthText));
    Decimal d = FromInteger(value);
    std::string digits = value == 0 ? "0" : d.digits + std::string(d.point - d.digits.size(), '0');
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    // Added after the padding so that the width counts digits only: -5 with "D3" gives "-005".
    if (d.negative) digits.insert(digits.begin(), '-');
    return digits;
}

// The whole pattern is passed only to be quoted in the error message.
std::string FormatItem(const Format::Arg& arg, std::string_view itemFormat,
                       std::string_view pattern) {
    if (itemFormat.empty()) return PlainArg(arg);
    if (IsZeroPadFormat(itemFormat)) {
        if (const auto* integer = std::get_if<int64_t>(&arg.value())) {
            return ZeroPadded(*integer, itemFormat.substr(1));
        }
        Debug::LogError("Format: \"" + std::string(itemFormat) + "\" needs an integer in \"" +
                        std::string(pattern) + "\"");
        return PlainArg(arg);
    }
    return Format::Number(arg, itemFormat);
}

// "{index}" or "{index:itemFormat}" without the braces; null if malformed.
std::optional<std::pair<std::size_t, std::string_view>> ParseItem(std::string_view item) {
    const std::size_t colon = item.find(':');
    const std::string_view index = item.substr(0, colon);
    // Digits only, so signs and spaces are rejected; at most six of them keep std::stoul within
    // range.
    if (index.empty() || index.find_first_not_of("0123456789") != std::string_view::npos ||
        index.size() > 6) {
        return std::nullopt;
    }
    const std::string_view itemFormat =
        colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
    return std::pair{std::size_t(std::stoul(std::string(index))), itemFormat};
}

}  // namespace

std::string Format::CompositeList(std::string_view pattern, std::span<const Arg> args) {
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c != '{' && c != '}') {
            out += c;
            ++i;
            continue;
        }
        // Checked before items, so "{{0}}" gives "{0}" and formats nothing.
        if (i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        const std::size_t close = c == '{' ? pattern.find('}', i) : std::string_view::npos;
        // A lone '}' or an unclosed '{' is a one-character bad item.
        const std::size_t length = close == std::string_view::npos ? 1 : close - i + 1;
        const std::string_view item = pattern.substr(i, length);
        // The length check keeps length - 2 from wrapping around for a lone brace.
        const auto parsed = length > 1 ? ParseItem(item.substr(1, length - 2)) : std::nullopt;
        if (parsed && parsed->first < args.size()) {
            // The formatted text is not scanned again, so braces inside an argument stay as they
            // are.
            out += FormatItem(args[parsed->first], parsed->second, pattern);
        } else {
            Debug::LogError("Format: bad item \"" + std::string(item) + "\" in \"" +
                            std::string(pattern) + "\" (" + std::to_string(args.size()) +
                            " arguments)");
            out += item;
        }
        i += length;
    }
    return out;
}

std::string Format::Number(const Arg& value, std::string_view pattern) {
    const auto parsed = ParseNumericPattern(pattern);
    const auto& number = value.value();
    if (!parsed || std::holds_alternative<std::string_view>(number)) {
        Debug::LogError("Format: cannot format " + PlainArg(value) + " as \"" +
                        std::string(pattern) + "\"");
        return PlainArg(value);
    }
    if (const auto* integer = std::get_if<int64_t>(&number)) {
        // Integers skip the conversion to double, so large ones keep every digit.
        return ApplyPattern(FromInteger(*integer), *parsed);
    }
    const bool isFloat = std::holds_alternative<float>(number);
    const double real = isFloat ? double(std::get<float>(number)) : std::get<double>(number);
    // Must come before RoundedDigits: printf writes no exponent for NaN or infinity, and
    // FromExponentText reads on until it finds an 'e'.
    if (auto special = NonFinite(real)) return *special;
    return ApplyPattern(RoundedDigits(real, isFloat ? kFloatDigits : kDoubleDigits), *parsed);
}

std::string Format::ToString(float value) {
    if (auto special = NonFinite(value)) return *special;
    return PlainText(ShortestDigits(value));
}

std::string Format::ToString(double value) {
    if (auto special = NonFinite(value)) return *special;
    return PlainText(ShortestDigits(value));
}

}  // namespace engine
