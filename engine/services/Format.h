#pragma once
// Text formatting as the game's data writes it: composite formats ("{0}",
// "{1:D3}", "{0:0.00}") and custom numeric formats ("0.000"). Rounding is half away
// from zero on the number's decimal digits: a float is first taken to 7
// significant digits and a double to 15, so 12.0005f shows as "12.001", as the
// designer typed it, rather than as its binary neighbour 12.000499….
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Format {
  public:
    // One value to format; made implicitly from integers, floats and strings (so the
    // constructors are not explicit). Booleans show as "True" and "False".
    // A string argument must outlive the call that formats it.
    class Arg {
      public:
        template <std::integral T>
        Arg(T value) {
            if constexpr (std::same_as<T, bool>) {
                value_ = std::string_view(value ? "True" : "False");
            } else {
                value_ = int64_t(value);
            }
        }
        Arg(float value) : value_(value) {}
        Arg(double value) : value_(value) {}
        Arg(std::string_view text) : value_(text) {}
        Arg(const char* text) : value_(std::string_view(text)) {}
        Arg(const std::string& text) : value_(std::string_view(text)) {}

        const std::variant<int64_t, float, double, std::string_view>& value() const {
            return value_;
        }

      private:
        std::variant<int64_t, float, double, std::string_view> value_;
    };

    // "{i}" is argument i, "{i:format}" formats it by that format: "D3" zero-pads an integer to
    // 3 digits (after any minus sign); any other format is a custom numeric format (see
    // Number). "{{" and "}}" are literal braces. A malformed item or missing argument
    // is logged as an error and left in the text as written.
    template <typename... Args>
    static std::string Composite(std::string_view pattern, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return CompositeList(pattern, {});
        } else {
            const Arg list[] = {Arg(args)...};
            return CompositeList(pattern, list);
        }
    }
    static std::string CompositeList(std::string_view pattern, std::span<const Arg> args);

    // Custom numeric format: optional literal text, then placeholders, then literal
    // text. Before the point, each '0' is a digit always shown, '#' one shown only
    // when significant; after it, '0' is a fixed decimal and '#' an optional one.
    // Number(1.23456f, "0.000") is "1.235", Number(-0.5f, "0") is "-1"; a result
    // that rounds to zero shows no minus sign.
    static std::string Number(const Arg& value, std::string_view pattern);

    // The plain text of a number: the fewest digits that read back as the same value
    // (1.5f → "1.5", 2.0f → "2", 0.1f → "0.1"), in exponent form ("1E+16", "1E-05")
    // only when very large or small.
    static std::string ToString(float value);
    static std::string ToString(double value);
};

}  // namespace engine
