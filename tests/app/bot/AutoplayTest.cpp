/*
 * Plays Autoplay from end to end in a temporary data directory, on a world whose one object
 * switches a flag that stands for the results screen. The tests install their own bot factory and
 * "results" condition, call Play, and then read the exit code, the JSON lines in out and the
 * messages in err. Both registries are global, so each change to them is tied to a scoped object
 * that undoes it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/bot/Autoplay.h"
#include "app/bot/Bot.h"
#include "app/driver/DriverConditions.h"
#include "engine/core/Time.h"
#include "engine/services/Clock.h"

using namespace engine;

namespace {

// Shows "results" for 10 frames out of every `period`, from frame `period` on.
class ResultsCycle : public Component {
  public:
    ResultsCycle(int period, bool& shown) : period_(period), shown_(shown) {}
    void Update() override {
        // With period 50 the flag is up on frames 50 to 59, 100 to 109 and so on. The second test
        // keeps it down on frames 0 to 9, where the remainder is below 10 too.
        shown_ = Time::frameCount() % period_ < 10 && Time::frameCount() >= period_;
    }

  private:
    int period_;
    bool& shown_;
};

// Gives no input and just counts how often it is asked, through a reference because Autoplay owns
// the bot and the test outlives it.
class NullBot : public Bot {
  public:
    explicit NullBot(int& frames) : frames_(frames) {}
    void BeforeFrame(GameSession&) override { ++frames_; }

  private:
    int& frames_;
};

// Takes a driver condition away for its lifetime.
class ConditionRemoved {
  public:
    explicit ConditionRemoved(std::string name) : name_(std::move(name)) {
        // The check is copied out before the name is unregistered, so the destructor can put it
        // back. If the name was not registered, removed_ stays empty and nothing is restored.
        if (const auto* found = DriverConditions::Find(name_)) removed_ = *found;
        DriverConditions::Unregister(name_);
    }
    ~ConditionRemoved() {
        if (removed_) DriverConditions::Register(name_, std::move(removed_));
    }
    // A copy would restore the same condition a second time.
    ConditionRemoved(const ConditionRemoved&) = delete;
    ConditionRemoved& operator=(const ConditionRemoved&) = delete;

  private:
    std::string name_;
    std::function<bool()> removed_;
};

class AutoplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        dataDir = std::filesystem::temp_directory_path() /
                  ("autoplay-test-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        Clock::FollowSystem();  // autoplay pins the clock; other suites expect it free
        std::filesystem::remove_all(dataDir);
    }

    // Returns the exit code of Run. Output and errors add up in out and err over several calls in
    // one test.
    int Play(int period, int races) {
        Autoplay autoplay({dataDir,
                           [&](World& w) {
                               w.CreateGameObject("Flow")->AddComponent<ResultsCycle>(period,
                                                                                      shown);
                           }},
                          out);
        return autoplay.Run(BotStrategy{BotTiming::Perfect}, races, err);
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
    // The states come at frames 50, 100 and 150, the first frame of each showing.
    for (size_t i = 0; i < states.size(); ++i) EXPECT_EQ(states[i]["frame"], 50 * (i + 1)) << i;
    // One call per frame up to the third results, and one bot for all three races.
    EXPECT_EQ(botFrames, 150);
    EXPECT_EQ(roles, std::vector<Bot::Role>{Bot::Role::Autoplay});
}

TEST_F(AutoplayTest, ReportsWhatIsMissingOrStuck) {
    // The game installs both the bot and the `results` condition; take each away in turn.
    {
        // An empty factory means no bot is available until the end of this block.
        const Bot::FactoryRegistration noBot{nullptr};
        EXPECT_EQ(Play(50, 1), 1);
        EXPECT_NE(err.str().find("the race cannot be played (no bot is registered)"),
                  std::string::npos)
            << err.str();
    }
    const Bot::FactoryRegistration factory{
        [&](BotStrategy, Bot::Role) { return std::make_unique<NullBot>(botFrames); }};
    {
        const ConditionRemoved noResults{"results"};
        // Drops the message of the previous call, which could otherwise satisfy or confuse the
        // next check.
        err.str("");
        EXPECT_EQ(Play(50, 1), 1);
        EXPECT_NE(err.str().find("no 'results' condition is registered"), std::string::npos)
            << err.str();
    }
    const DriverConditions::Registration results{"results", [&] { return shown; }};
    err.str("");
    // 1 << 30 is 1,073,741,824 frames, far more than 600 s of play, so the flag stays down until
    // the time limit ends the race.
    const int never = 1 << 30;
    EXPECT_EQ(Play(never, 1), 1);
    EXPECT_NE(err.str().find("race 1 did not reach its results within 600 s"), std::string::npos)
        << err.str();
    // None of the three failed runs may leave a state line behind.
    EXPECT_TRUE(out.str().empty());
}

}  // namespace
