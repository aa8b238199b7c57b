/*
 * Feeds argument lists to AppOptions::Parse and checks either the options that come back or the
 * text of the std::invalid_argument it throws. The accepting tests cover given values, defaults
 * and the windowed mode that applies without --headless. The last test walks a table of bad
 * command lines. No state is shared between the tests, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppOptions.h"

namespace {

// Lets callers write a braced list, which becomes the vector. The views point at string literals
// here, so they stay valid for the whole program and the result may be read after the vector is
// gone.
AppOptions Parse(const std::vector<std::string_view>& args) {
    return AppOptions::Parse(args);
}

TEST(AppOptionsTest, AcceptsEveryOption) {
    // 4294967295 is 2^32 - 1, the largest 32-bit seed. The table of rejected lines holds its
    // neighbour 4294967296, so the two together pin the upper limit.
    const AppOptions o = Parse({"--headless", "--seed", "4294967295", "--data-dir", "/tmp/x",
                                "--assets", "/opt/a", "--screen", "720x1280", "--script", "-"});
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.assetsDir, "/opt/a");
    EXPECT_EQ(o.screenWidth, 720);
    EXPECT_EQ(o.screenHeight, 1280);
    EXPECT_EQ(o.script, "-");
    EXPECT_FALSE(o.autoplay);

    // Needs a second parse because --script and --autoplay exclude each other, and --races is
    // refused next to a script.
    const AppOptions a = Parse({"--headless", "--autoplay", "great", "--races", "3"});
    EXPECT_EQ(a.autoplay, BotStrategy{BotTiming::Great});
    EXPECT_EQ(a.races, 3);
    EXPECT_FALSE(a.script);
}

TEST(AppOptionsTest, DefaultsLiveInTheType) {
    const AppOptions o = Parse({"--headless", "--autoplay", "never"});
    EXPECT_EQ(o.seed, 0u);
    EXPECT_TRUE(o.dataDir.empty());
    EXPECT_TRUE(o.assetsDir.empty());
    EXPECT_EQ(o.screenWidth, 1080);
    EXPECT_EQ(o.screenHeight, 1920);
    EXPECT_EQ(o.races, 1);
    EXPECT_TRUE(Parse({"--help"}).help);
}

// An empty command line is valid: it means a window with the player in control. The same line with
// --headless alone is an error, since nobody would be there to play.
TEST(AppOptionsTest, WithoutHeadlessTheWindowPlaysAScriptABotOrThePlayer) {
    const AppOptions play = Parse({});
    EXPECT_FALSE(play.headless);
    EXPECT_FALSE(play.script);
    EXPECT_FALSE(play.autoplay);
    EXPECT_EQ(play.windowWidth, 540);
    EXPECT_EQ(play.windowHeight, 960);

    EXPECT_EQ(Parse({"--window", "4096x4096"}).windowWidth, 4096) << "the largest is taken";
    const AppOptions scripted = Parse({"--script", "a.txt", "--window", "960x540"});
    EXPECT_FALSE(scripted.headless);
    EXPECT_EQ(scripted.script, "a.txt");
    EXPECT_EQ(scripted.windowWidth, 960);
    EXPECT_EQ(scripted.windowHeight, 540);
    EXPECT_TRUE(Parse({"--headless", "--script", "-"}).headless);
}

TEST(AppOptionsTest, RejectsWithAMessageNamingTheOption) {
    struct Case {
        std::vector<std::string_view> args;
        // Text the message must contain; it also labels the case when the bad line is accepted.
        std::string mentions;
    };
    // Apart from the lines built to clash or to leave something out, a case carries one bad value
    // among otherwise valid options, so the message can be tied to it. 4097x600 is one past the
    // width limit that 4096x4096 meets above.
    const std::vector<Case> cases = {
        {{"--window", "640"}, "--window"},
        {{"--window", "0x480"}, "--window"},
        {{"--window", "16384x16384"}, "each 1..4096"},
        {{"--window", "4097x600"}, "each 1..4096"},
        {{"--headless"}, "--script FILE or --autoplay"},
        {{"--headless", "--script", "a", "--autoplay", "perfect"}, "cannot be combined"},
        {{"--headless", "--script", "a", "--races", "2"}, "--races"},
        {{"--headless", "--autoplay", "sometimes"}, "unknown strategy 'sometimes'"},
        {{"--headless", "--autoplay", "perfect", "--races", "0"}, "--races"},
        {{"--headless", "--script", "a", "--seed", "-1"}, "--seed"},
        {{"--headless", "--script", "a", "--seed", "4294967296"}, "--seed"},
        {{"--headless", "--script", "a", "--seed", "12x"}, "--seed"},
        {{"--headless", "--script", "a", "--seed"}, "--seed: needs a value"},
        {{"--headless", "--script", "a", "--screen", "1080"}, "--screen"},
        {{"--headless", "--script", "a", "--screen", "0x1920"}, "--screen"},
        {{"--headless", "--script", "a", "--screen", "1080x-5"}, "--screen"},
        {{"--headless", "--script", "a", "--screen", "99999x100"}, "--screen"},
        {{"--headless", "--script", ""}, "--script"},
        {{"--headless", "--script", "a", "--assets", ""}, "--assets: needs a directory"},
        {{"--headless", "--script", "a", "--fast"}, "--fast: unknown option"},
    };
    for (const Case& c : cases) {
        try {
            Parse(c.args);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.mentions;
        } catch (const std::invalid_argument& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
            // The message must fit on one line.
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

}  // namespace
