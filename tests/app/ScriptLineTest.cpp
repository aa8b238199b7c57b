/*
 * Pins down how ScriptLine turns one line of script text into words and how its accessors check
 * them. A line is split once, on construction, and word 0 is the command; the tests then read
 * words by index, the raw tail through Rest, and numbers through Number and Whole. Bad input
 * surfaces as a ScriptError whose text names the command.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScriptError.h"
#include "app/ScriptLine.h"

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
    // A '#' opens a comment where a word would start, so "Start#Btn" stays whole. Quotes keep
    // spaces and can give an empty word, and "\r" counts as blank.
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
    // Words 0 to 3 are "prefs set Name text", so the tail starts at "two". The final "\r" goes,
    // the space before it stays.
    EXPECT_EQ(line.Rest(4), "two  words # kept ");
    EXPECT_EQ(line.Rest(9), "");
}

TEST(ScriptLineTest, NumbersAreCheckedWhole) {
    const ScriptLine line("x 2.5 -3 7 1e400 nan 3abc 0x10");
    EXPECT_DOUBLE_EQ(line.Number(1, "n"), 2.5);
    EXPECT_DOUBLE_EQ(line.Number(2, "n"), -3);
    EXPECT_EQ(line.Whole(3, "n"), 7);
    // 1e400 overflows a double, nan is no usable number, and 3abc has trailing letters.
    for (size_t bad : {4u, 5u, 6u}) EXPECT_THROW(line.Number(bad, "n"), ScriptError) << line[bad];
    for (size_t bad : {1u, 6u, 7u}) EXPECT_THROW(line.Whole(bad, "n"), ScriptError) << line[bad];
    // The line has words 0 to 7, so index 8 is a missing argument.
    EXPECT_THROW(line.Number(8, "n"), ScriptError);
}

TEST(ScriptLineTest, ErrorsNameTheCommand) {
    EXPECT_THROW(ScriptLine("click \"StartBtn"), ScriptError);
    try {
        // The limit counts the command itself: three words against 2 makes "2" the extra one.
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
}

}  // namespace
