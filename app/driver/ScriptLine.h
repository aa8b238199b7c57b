#pragma once
// One line of a scenario script split into words. A word is a run of non-blank
// characters or a double-quoted string (quotes removed, no escapes, may hold
// spaces). A word that starts with '#' begins a comment that runs to the end of the
// line. Rest() gives the raw text from a word to the end of the line, comment and
// spaces included, for values such as `prefs set KEY text VALUE`.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/driver/ScriptError.h"

class ScriptLine {
  public:
    // Throws ScriptError on an unterminated quote. A trailing '\r' is dropped.
    explicit ScriptLine(std::string_view text);

    bool empty() const { return words_.empty(); }
    size_t size() const { return words_.size(); }
    // Throws ScriptError naming `what` when the word is missing.
    const std::string& Word(size_t index, std::string_view what) const;
    const std::string& operator[](size_t index) const { return words_.at(index).text; }
    // The raw text from word `index` to the end of the line; "" past the last word.
    std::string_view Rest(size_t index) const;
    // Word `index` as a plain decimal number ("-2.5", "1e3"; no hex, infinities or
    // signs other than a leading '-') from min to max, or as a whole number (digits
    // with an optional '-') from min to max; otherwise a ScriptError stating the range.
    double Number(size_t index, std::string_view what, double min, double max) const;
    int Whole(size_t index, std::string_view what, int min, int max) const;
    // Throws ScriptError when the line has more than `count` words.
    void ExpectAtMost(size_t count) const;

  private:
    ScriptError OutOfRange(size_t index, std::string_view what, const std::string& min,
                           const std::string& max) const;

    struct Token {
        std::string text;
        size_t start = 0;
    };
    std::string text_;
    std::vector<Token> words_;
};
