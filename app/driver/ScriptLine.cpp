/*
 * Splits one script line into words and turns words into checked numbers, throwing ScriptError for
 * whatever it cannot read. The constructor does all the splitting and stores with each word the
 * offset where it starts in the kept copy of the line, which is what Rest cuts from. Number and
 * Whole fetch their word through Word first, so a missing word is reported before any conversion
 * and OutOfRange can index the words directly.
 */
#include "app/driver/ScriptLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/driver/ScriptError.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips a run of digits; false when there is none.
bool SkipDigits(std::string_view& text) {
    const size_t count = std::find_if_not(text.begin(), text.end(), IsDigit) - text.begin();
    text.remove_prefix(count);
    return count > 0;
}

// [-]digits[.digits][e[+|-]digits], or [-].digits...: what a person writes for a
// number, and nothing strtod would read besides (hex, "inf", "nan", a leading '+').
bool IsPlainDecimal(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    bool digits = SkipDigits(text);
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        // SkipDigits stands first so that the fraction is consumed even when digits is already
        // true; with the operands swapped, "1.5" would stop before the 5 and be refused.
        digits = SkipDigits(text) || digits;
    }
    if (!digits) return false;
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
        if (!SkipDigits(text)) return false;
    }
    // Leftover text means it was not a plain number: "1.2.3" gets here with ".3" left.
    return text.empty();
}

// A bound as a person reads it: 86400 rather than 86400.000000.
std::string Shown(double bound) {
    std::ostringstream text;
    text << bound;
    return text.str();
}

}  // namespace

ScriptLine::ScriptLine(std::string_view text) : text_(text) {
    // A script with CRLF line ends leaves the '\r' here, where it would otherwise stick to the
    // last word and to Rest.
    if (!text_.empty() && text_.back() == '\r') text_.pop_back();
    size_t at = 0;
    while (at < text_.size()) {
        if (IsBlank(text_[at])) {
            ++at;
            continue;
        }
        // Tested only where a word would start, so a#b stays one word.
        if (text_[at] == '#') break;
        Token token{{}, at};
        if (text_[at] == '"') {
            const size_t close = text_.find('"', at + 1);
            if (close == std::string::npos) throw ScriptError("unterminated quote");
            // An empty pair of quotes still makes a word, an empty one. The token's start stays at
            // the opening quote, so Rest includes the quotes that the word has lost.
            token.text = text_.substr(at + 1, close - at - 1);
            at = close + 1;
        } else {
            // Here end keeps where the word begins, while at runs on to the blank after it.
            const size_t end = at;
            while (at < text_.size() && !IsBlank(text_[at])) ++at;
            token.text = text_.substr(end, at - end);
        }
        words_.push_back(std::move(token));
    }
}

const std::string& ScriptLine::Word(size_t index, std::string_view what) const {
    if (index >= words_.size())
        throw ScriptError("'" + (words_.empty() ? std::string() : words_[0].text) + "' needs " +
                          std::string(what));
    return words_[index].text;
}

double ScriptLine::Number(size_t index, std::string_view what, double min, double max) const {
    const std::string& word = Word(index, what);
    // strtod rather than from_chars: the web build's library lacks the floating one.
    const double value = IsPlainDecimal(word) ? std::strtod(word.c_str(), nullptr) : NAN;
    // Written as a negated "inside the range" because comparisons with NAN are false: a word that
    // is no number fails here together with one out of range.
    if (!(value >= min && value <= max)) throw OutOfRange(index, what, Shown(min), Shown(max));
    return value;
}

int ScriptLine::Whole(size_t index, std::string_view what, int min, int max) const {
    const std::string& word = Word(index, what);
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character it cannot use, so "12a" is caught by the end check;
    // a value too big for int comes back as an error and gets the same range message.
    if (error != std::errc() || end != word.data() + word.size() || value < min || value > max)
        throw OutOfRange(index, what, std::to_string(min), std::to_string(max));
    return value;
}

ScriptError ScriptLine::OutOfRange(size_t index, std::string_view what, const std::string& min,
                                   const std::string& max) const {
    return ScriptError("'" + words_[0].text + "' needs " + std::string(what) + " from " + min +
                       " to " + max + ", got '" + words_[index].text + "'");
}

std::string_view ScriptLine::Rest(size_t index) const {
    if (index >= words_.size()) return {};
    // The view points into text_, so it must not outlive this ScriptLine.
    return std::string_view(text_).substr(words_[index].start);
}

void ScriptLine::ExpectAtMost(size_t count) const {
    // More words than count means that both the first word and words_[count], the first one too
    // many, exist.
    if (words_.size() > count)
        throw ScriptError("'" + words_[0].text + "' has an unexpected argument '" +
                          words_[count].text + "'");
}
