// `sprint-hurdles --autoplay` as a user runs it: the bot plays race after race from
// the saved progress through the menus (start, collect or decline, close the box),
// one state line per results, and the lines follow the game's level and gold rules.
// The same seed gives the same bytes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kNormalRaceGold = 50;
constexpr int kBlock = 5;  // levels come in blocks of five

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<nlohmann::json> StateLines(const std::string& out) {
    std::vector<nlohmann::json> states;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        states.push_back(nlohmann::json::parse(line));
    return states;
}

int IntOr0(const nlohmann::json& value) {
    return value.is_null() ? 0 : value.get<int>();
}

std::string PlayerName(const nlohmann::json& state) {
    for (const auto& runner : state["runners"])
        if (runner["type"] == "Player") return runner["name"];
    return "";
}

class AutoplayRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("autoplay-run-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // The game with `args` over the data directory `data`, `script` on standard input.
    Outcome Launch(const std::string& data, const std::string& args,
                   const std::string& script = "") {
        std::ofstream(root / "in.txt") << script;
        const std::string command =
            std::string("'") + SPRINT_GAME_BINARY + "' --headless --seed 7 --data-dir '" +
            (root / data).string() + "' " + args + " < '" + (root / "in.txt").string() + "' > '" +
            (root / "out.txt").string() + "' 2> '" + (root / "err.txt").string() + "'";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(root / "out.txt"),
                ReadFile(root / "err.txt")};
    }

    fs::path root;
};

// Checks each results line against the progress before its race, which then moves on
// as the bot leaves the results: it collects a normal race's gold, declines a gold
// level's, and closes a box unopened.
void ExpectTheRules(const nlohmann::json& saved, const std::vector<nlohmann::json>& lines) {
    int level = IntOr0(saved["Level"]);
    int gold = IntOr0(saved["Gold"]);
    bool guided = saved["FirstGame"].is_null();
    for (size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json& state = lines[i];
        SCOPED_TRACE("race " + std::to_string(i + 1) + " from level " + std::to_string(level));
        const bool goldLevel = !guided && level % kBlock == 3;
        const auto& ranking = state["ranking"];
        const bool won = !ranking.empty() && ranking[0]["name"] == PlayerName(state);
        EXPECT_EQ(state["level_kind"], goldLevel ? "Gold_Type" : "Normal_Type");
        EXPECT_EQ(ranking.empty(), goldLevel) << "only a normal race ranks its runners";
        const int levelAfter = level + (guided || goldLevel || won ? 1 : 0);
        EXPECT_EQ(state["prefs"]["Level"], levelAfter);
        const int goldNow = IntOr0(state["prefs"]["Gold"]);
        if (goldLevel)
            EXPECT_GE(goldNow, gold) << "the coins picked up are paid during the race";
        else
            EXPECT_EQ(goldNow, gold) << "a normal race pays at the results";
        level = levelAfter;
        gold = goldNow + (goldLevel ? 0 : kNormalRaceGold);
        guided = false;
    }
}

TEST_F(AutoplayRunTest, RaceAfterRaceTheLinesFollowTheLevelRules) {
    struct Case {
        std::string name;
        std::string savedProgress;  // script run first over the data directory
        int races;
    };
    const std::vector<Case> cases = {
        {"fresh install", "", 3},
        {"gold level", "prefs set Level int 3\nprefs set FirstGame int 1\n", 2},
        // A win here opens the box: the second race comes only if the bot closes it.
        {"box level", "prefs set Level int 5\nprefs set FirstGame int 1\nprefs set Gold int 9\n",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome saved = Launch(c.name, "--script -", c.savedProgress + "state\n");
        ASSERT_EQ(saved.status, 0) << saved.err;
        const nlohmann::json before = nlohmann::json::parse(saved.out)["prefs"];

        const Outcome run = Launch(c.name, "--autoplay perfect --races " + std::to_string(c.races));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::vector<nlohmann::json> lines = StateLines(run.out);
        ASSERT_EQ(lines.size(), static_cast<size_t>(c.races));
        ExpectTheRules(before, lines);
    }
}

TEST_F(AutoplayRunTest, TheSameSeedGivesTheSameBytes) {
    struct Case {
        std::string args;
        std::string script;
    };
    const std::vector<Case> cases = {
        {"--autoplay great --races 2", ""},
        {"--script -",
         "bot perfect\nclick StartBtn\nuntil results 120\nstate\nclick ReceiveBtn\n"
         "until ready 30\nprefs set Level int 3\nrestart\nbot early\n"
         "click StartBtn\nuntil results 120\nstate\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome first = Launch("first", c.args, c.script);
        const Outcome second = Launch("second", c.args, c.script);
        ASSERT_EQ(first.status, 0) << first.err;
        ASSERT_EQ(second.status, 0) << second.err;
        EXPECT_EQ(StateLines(first.out).size(), 2u);
        EXPECT_EQ(first.out, second.out);
        fs::remove_all(root / "first");
        fs::remove_all(root / "second");
    }
}

}  // namespace
