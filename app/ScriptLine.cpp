/*
 * Splits a script line into words once, in the constructor, and answers later queries by word
 * index. Each word keeps its text and its offset in the stored line, so Rest can return the raw
 * tail. Number and Whole fetch through Word, so a missing argument and a malformed one both end in
 * a ScriptError naming word 0, the command.
 */
#include "app/ScriptLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "app/ScriptError.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

ScriptLine::ScriptLine(std::string_view text) : text_(text) {
    if (!text_.empty() && text_.back() == '\r') text_.pop_back();
    size_t at = 0;
    while (at < text_.size()) {
        if (IsBlank(text_[at])) {
            ++at;
            continue;
        }
        // A # counts only where a word would begin: "a #b" has one word, while "a#b" stays whole.
        if (text_[at] == '#') break;
        Token token{{}, at};
        if (text_[at] == '"') {
            const size_t close = text_.find('"', at + 1);
            if (close == std::string::npos) throw ScriptError("unterminated quote");
            token.text = text_.substr(at + 1, close - at - 1);
            // No blank is needed after the closing quote, so "a"b gives two words, and "" gives
            // one empty word.
            at = close + 1;
        } else {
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

double ScriptLine::Number(size_t index, std::string_view what) const {
    const std::string& word = Word(index, what);
    // strtod rather than from_chars: the web build's library lacks the floating one.
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    // An empty word needs its own test: strtod consumes nothing, so end would equal the word's end
    // and pass as 0. The finite test refuses "inf", "nan" and overflow.
    if (word.empty() || end != word.c_str() + word.size() || !std::isfinite(value))
        throw ScriptError("'" + words_[0].text + "' needs " + std::string(what) + ", got '" + word +
                          "'");
    return value;
}

int ScriptLine::Whole(size_t index, std::string_view what) const {
    const std::string& word = Word(index, what);
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size())
        throw ScriptError("'" + words_[0].text + "' needs " + std::string(what) + ", got '" + word +
                          "'");
    return value;
}

std::string_view ScriptLine::Rest(size_t index) const {
    if (index >= words_.size()) return {};
    // The view points into text_, so it must not outlive this object. Quotes and a trailing
    // comment are still in it.
    return std::string_view(text_).substr(words_[index].start);
}

void ScriptLine::ExpectAtMost(size_t count) const {
    if (words_.size() > count)
        throw ScriptError("'" + words_[0].text + "' has an unexpected argument '" +
                          words_[count].text + "'");
}
