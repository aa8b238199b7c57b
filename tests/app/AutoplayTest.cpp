#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/Bot.h"
#include "app/DriverConditions.h"
#include "engine/core/Time.h"
#include "engine/services/Clock.h"

using namespace engine;

namespace {

// Shows "results" for 10 frames out of every `period`, from frame `period` on.
class ResultsCycle : public Component {
  public:
    ResultsCycle(int period, bool& shown) : period_(period), shown_(shown) {}
    void Update() override {
        // With a period of 50 the flag is up on frames 50 to 59, 100 to 109 and so on. The second
        // test is needed because 0 % 50 is also below 10, which would open the results on frames 0
        // to 9.
        shown_ = Time::frameCount() % period_ < 10 && Time::frameCount() >= period_;
    }

  private:
    int period_;
    bool& shown_;
};

class NullBot : public Bot {
  public:
    explicit NullBot(int& frames) : frames_(frames) {}
    void BeforeFrame(GameSession&) override { ++frames_; }

  private:
    int& frames_;
};

class AutoplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep test processes running side by side out of each
        // other's folders.
        dataDir = std::filesystem::temp_directory_path() /
                  ("autoplay-test-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        Clock::FollowSystem();  // autoplay pins the clock; other suites expect it free
        std::filesystem::remove_all(dataDir);
    }

    // Builds a new Autoplay for each call and returns its status, 0 for success. The callback
    // fills the world with the one object that drives the flag.
    int Play(int period, int races) {
        Autoplay autoplay({dataDir,
                           [&](World& w) {
                               w.CreateGameObject("Flow")->AddComponent<ResultsCycle>(period,
                                                                                      shown);
                           }},
                          out);
        return autoplay.Run(BotStrategy::Perfect, races, err);
    }
    std::vector<nlohmann::json> States() const {
        std::vector<nlohmann::json> states;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            states.push_back(nlohmann::json::parse(line));
        return states;
    }

    std::filesystem::path dataDir;
    std::ostringstream out, err;
    bool shown = false;
    int botFrames = 0;
    std::vector<Bot::Role> roles;
};

TEST_F(AutoplayTest, PrintsOneStateEachTimeTheResultsOpen) {
    const Bot::FactoryRegistration factory{[&](BotStrategy, Bot::Role role) {
        roles.push_back(role);
        return std::make_unique<NullBot>(botFrames);
    }};
    const DriverConditions::Registration results{"results", [&] { return shown; }};
    ASSERT_EQ(Play(50, 3), 0) << err.str();
    const std::vector<nlohmann::json> states = States();
    ASSERT_EQ(states.size(), 3u);
    // Frames 50, 100 and 150: a state is printed on the frame the results open, and the nine shown
    // frames after it add no further lines.
    for (size_t i = 0; i < states.size(); ++i) EXPECT_EQ(states[i]["frame"], 50 * (i + 1)) << i;
    EXPECT_EQ(botFrames, 150);
    // A single entry means one bot was made and served all three races.
    EXPECT_EQ(roles, std::vector<Bot::Role>{Bot::Role::Autoplay});
}

// The three runs supply one missing piece at a time. The first has neither bot nor condition and
// must name the bot, which shows that the bot is looked for first.
TEST_F(AutoplayTest, ReportsWhatIsMissingOrStuck) {
    EXPECT_EQ(Play(50, 1), 1);
    EXPECT_NE(err.str().find("the race cannot be played yet (no bot is installed)"),
              std::string::npos)
        << err.str();

    const Bot::FactoryRegistration factory{
        [&](BotStrategy, Bot::Role) { return std::make_unique<NullBot>(botFrames); }};
    // Empties the stream so the next search cannot match text left by the run before.
    err.str("");
    EXPECT_EQ(Play(50, 1), 1);
    EXPECT_NE(err.str().find("no 'results' condition is installed"), std::string::npos)
        << err.str();

    const DriverConditions::Registration results{"results", [&] { return shown; }};
    err.str("");
    // 2^30 frames is far more than 600 s of play, so the flag stays down until the time limit ends
    // the run.
    const int never = 1 << 30;
    EXPECT_EQ(Play(never, 1), 1);
    EXPECT_NE(err.str().find("race 1 did not reach its results within 600 s"), std::string::npos)
        << err.str();
    // The output stream is not cleared between the runs, so this covers all three.
    EXPECT_TRUE(out.str().empty());
}

}  // namespace
