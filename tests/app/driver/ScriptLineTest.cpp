/*
 * Checks how one line of a driver script is split into words and how those words are read back as
 * raw text, decimals and whole numbers. Index 0 is the command itself and arguments start at 1, so
 * the number table puts each word behind `wait` and reads index 1. Refused input must surface as a
 * ScriptError, and several checks pin its message, which opens with the command's name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/driver/ScriptError.h"
#include "app/driver/ScriptLine.h"

namespace {

struct SplitCase {
    std::string text;
    std::vector<std::string> words;
};

std::vector<std::string> Words(const ScriptLine& line) {
    std::vector<std::string> words;
    for (size_t i = 0; i < line.size(); ++i) words.push_back(line[i]);
    return words;
}

TEST(ScriptLineTest, SplitsWordsQuotesAndComments) {
    // A hash opens a comment only where a word would start, so `Start#Btn` stays whole. Quotes
    // keep spaces inside one word, and an empty pair still counts as a word.
    const std::vector<SplitCase> cases = {
        {"", {}},
        {"   \t ", {}},
        {"# a comment", {}},
        {"  frames   3  ", {"frames", "3"}},
        {"click StartBtn # then wait", {"click", "StartBtn"}},
        {"click Start#Btn", {"click", "Start#Btn"}},
        {"clock set \"2027-01-02 03:04:05\"", {"clock", "set", "2027-01-02 03:04:05"}},
        {"click \"\"", {"click", ""}},
        {"state\r", {"state"}},
        {"tap\t10\t20", {"tap", "10", "20"}},
    };
    for (const SplitCase& c : cases) EXPECT_EQ(Words(ScriptLine(c.text)), c.words) << c.text;
}

TEST(ScriptLineTest, RestKeepsTheRawTailWithSpacesAndHashes) {
    const ScriptLine line("prefs set Name text  two  words # kept \r");
    // Word 4 is `two`, so the tail starts there and keeps its double space and the hash. Only the
    // final carriage return goes; the space before it stays.
    EXPECT_EQ(line.Rest(4), "two  words # kept ");
    EXPECT_EQ(line.Rest(9), "");
}

TEST(ScriptLineTest, NumbersArePlainDecimalsWithinTheirRange) {
    struct Case {
        const char* word;
        double number;  // NAN: refused by Number
        bool whole;     // read by Whole as the same value
    };
    // `5.` and `1e3` have integral values, yet Whole refuses them because of how they are written.
    // `1e10` is well formed and fails only on the range.
    const std::vector<Case> cases = {
        {"2.5", 2.5, false},  {"-3", -3, true},      {"7", 7, true},       {"0", 0, true},
        {".5", 0.5, false},   {"5.", 5, false},      {"1e3", 1000, false}, {"2E-1", 0.2, false},
        {"1e+2", 100, false}, {"1e400", NAN, false}, {"nan", NAN, false},  {"inf", NAN, false},
        {"-inf", NAN, false}, {"3abc", NAN, false},  {"0x10", NAN, false}, {"+4", NAN, false},
        {"1e", NAN, false},   {".", NAN, false},     {"-", NAN, false},    {"--1", NAN, false},
        {"1e10", NAN, false}, {"-1001", NAN, false}, {"1001", NAN, false}, {"1.5.2", NAN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const ScriptLine line(std::string("wait ") + c.word);
        // NaN equals nothing, itself included, so the marker has to be tested with isnan.
        if (std::isnan(c.number)) {
            EXPECT_THROW(line.Number(1, "n", -1000, 1000), ScriptError);
        } else {
            EXPECT_DOUBLE_EQ(line.Number(1, "n", -1000, 1000), c.number);
        }
        // A NAN row must keep `whole` false, as casting NaN to int is undefined.
        if (c.whole) {
            EXPECT_EQ(line.Whole(1, "n", -1000, 1000), static_cast<int>(c.number));
        } else {
            EXPECT_THROW(line.Whole(1, "n", -1000, 1000), ScriptError);
        }
    }
    try {
        ScriptLine("wait 1e10").Number(1, "SECONDS", 0, 86400);
        FAIL() << "out of range accepted";
    } catch (const ScriptError& e) {
        EXPECT_EQ(std::string(e.what()), "'wait' needs SECONDS from 0 to 86400, got '1e10'");
    }
    EXPECT_THROW(ScriptLine("x").Number(1, "n", 0, 1), ScriptError) << "a missing word";
}

TEST(ScriptLineTest, ErrorsNameTheCommand) {
    EXPECT_THROW(ScriptLine("click \"StartBtn"), ScriptError);
    try {
        // The limit counts the command: `frames` and `1` fit in 2, and the third word is reported.
        ScriptLine("frames 1 2").ExpectAtMost(2);
        FAIL() << "extra argument accepted";
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("'frames' has an unexpected argument '2'"),
                  std::string::npos)
            << e.what();
    }
    try {
        ScriptLine("click").Word(1, "a widget");
        FAIL() << "missing word accepted";
    } catch (const ScriptError& e) {
        EXPECT_EQ(std::string(e.what()), "'click' needs a widget");
    }
    // The whole word reaches the error line, control characters shown as escapes.
    const ScriptLine nul(
        std::string("frames 1\0\x7f"
                    "2",
                    11));
    // The explicit length of 11 keeps the bytes after the NUL. Reading that stopped there would
    // see `1`, which lies within 0 to 9, and accept it.
    try {
        nul.Whole(1, "a frame count", 0, 9);
        FAIL() << "a NUL inside a number accepted";
    } catch (const ScriptError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "'frames' needs a frame count from 0 to 9, got '1\\x00\\x7f2'");
    }
}

}  // namespace
