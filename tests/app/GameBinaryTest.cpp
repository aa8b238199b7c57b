// Runs the built sprint-hurdles as a user would: options, a script file or standard
// input, a data directory; checks exit status, standard output and standard error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What one finished run left behind. The status stays -1 when the command did not exit normally.
struct Outcome {
    int status = -1;
    std::vector<std::string> out;  // lines
    std::vector<std::string> err;
};

// Gives an empty list for a file that cannot be opened, so a missing file looks the same as an
// empty one.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every row of every table, as "|col1|col2|...|".
std::vector<std::string> DatabaseRows(const fs::path& file) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    // Read-only mode does not create a missing file, so looking at the database cannot change what
    // is being tested. SQLite usually hands back a handle even when opening fails, and it has to
    // be closed on that path too.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    // Captures nothing so that it converts to the plain function pointer sqlite3_exec takes; the
    // target vector travels through the void pointer. A NULL column becomes empty text, and
    // returning 0 lets the query go on.
    const auto collect = [](void* into, int columns, char** values, char**) {
        std::string row = "|";
        for (int i = 0; i < columns; ++i) row += std::string(values[i] ? values[i] : "") + "|";
        static_cast<std::vector<std::string>*>(into)->push_back(row);
        return 0;
    };
    std::vector<std::string> tables;
    sqlite3_exec(db, "SELECT name FROM sqlite_master WHERE type = 'table'", collect, &tables,
                 nullptr);
    for (const std::string& table : tables) {
        // The names were gathered by the same callback and so arrive with bars around them:
        // "|abc|" has 5 characters, and substr(1, 3) leaves "abc".
        const std::string name = table.substr(1, table.size() - 2);
        sqlite3_exec(db, ("SELECT * FROM \"" + name + "\"").c_str(), collect, &rows, nullptr);
    }
    sqlite3_close(db);
    return rows;
}

// The game running beside the test: its script fed as the test goes, its `state`
// lines read as they come, standard error in a file.
class RunningGame {
  public:
    // Sets up one pipe for each direction and starts the game in a forked child. If a pipe cannot
    // be made, the members keep their initial values and no process exists.
    RunningGame(const std::vector<std::string>& args, const fs::path& errFile) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, 2);
            // The copies on descriptors 0 to 2 remain. The child must also drop in[1]: while it
            // held a write end of its own input, it would never see the end of the script.
            for (int fd : {in[0], in[1], out[0], out[1], err}) close(fd);
            // The pointers refer to strings owned by the caller's vector, which the child has its
            // own copy of after fork. execv needs the list to end with a null pointer.
            std::vector<char*> argv{const_cast<char*>(SPRINT_GAME_BINARY)};
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only if execv failed. _exit skips the exit handlers and stream buffers
            // inherited from the test process, which would otherwise run or be written twice. 127
            // is the shell's status for a command that could not be found.
            _exit(127);
        }
        close(in[0]);
        // The parent must give up its write end, or reading the output would never reach its end
        // after the game has gone.
        close(out[1]);
        input_ = in[1];
        output_ = fdopen(out[0], "r");
    }
    // Closes the input first: the game waits for its next script line, and only the end of input
    // lets it finish so that Wait can return. Waiting also collects the child process, unless the
    // test has already done so.
    ~RunningGame() {
        CloseInput();
        if (output_) fclose(output_);
        if (pid_ > 0 && status_ == kRunning) Wait();
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    void Send(const std::string& lines) {
        // A failed ASSERT returns from Send only; the calling test goes on.
        ASSERT_EQ(write(input_, lines.data(), lines.size()), ssize_t(lines.size()));
    }
    // The next state line; null at the end of the output.
    nlohmann::json NextState() {
        // Blocks until the game has printed a whole line, which lets a test use it to wait for a
        // point in the script. getline allocates the buffer, even when it reads nothing, so it is
        // freed on every path.
        char* line = nullptr;
        std::size_t size = 0;
        const ssize_t got = output_ ? getline(&line, &size, output_) : -1;
        // With exceptions turned off, text that is not JSON gives a discarded value instead of
        // throwing. Callers check is_object(), which is false for that as well as for null.
        nlohmann::json state = got > 0 ? nlohmann::json::parse(line, nullptr, false) : nullptr;
        free(line);
        return state;
    }
    void CloseInput() {
        if (input_ >= 0) close(input_);
        // Forgetting the descriptor makes a second call harmless; the destructor calls this again
        // after a test has closed the input.
        input_ = -1;
    }
    void Signal(int signal) { kill(pid_, signal); }
    // The exit status, or 128 + the signal that ended it.
    int Wait() {
        int raw = 0;
        if (waitpid(pid_, &raw, 0) != pid_) return -1;
        // A game killed by SIGTERM, signal 15, would give 143, while one that handles the signal
        // and exits with 1 gives 1. Storing the result keeps the destructor from waiting for the
        // same child twice.
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return status_;
    }

  private:
    // Lies outside the values Wait stores, which are never negative, and differs from the -1 it
    // returns on failure.
    static constexpr int kRunning = -2;
    pid_t pid_ = -1;
    int input_ = -1;
    FILE* output_ = nullptr;
    int status_ = kRunning;
};

class GameBinaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("game-binary-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an interrupted run could carry the same
        // name.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Runs the game with `args`; the script goes to standard input ("--script -").
    Outcome Launch(const std::string& args, const std::string& script = "") {
        // The unnamed stream is destroyed at the end of this statement, which writes out and
        // closes the file before the game opens it.
        std::ofstream(root / "script.txt") << script;
        // The paths are quoted here, but args goes to the shell as it is, so callers put their own
        // quotes around paths inside it.
        const std::string command = std::string("'") + SPRINT_GAME_BINARY + "' " + args + " < '" +
                                    (root / "script.txt").string() + "' > '" +
                                    (root / "out.txt").string() + "' 2> '" +
                                    (root / "err.txt").string() + "'";
        // Returns only when the game has ended, so both output files are complete when they are
        // read below.
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadLines(root / "out.txt"),
                ReadLines(root / "err.txt")};
    }
    // Runs that name the same data folder build on each other's saved progress; a new name starts
    // from nothing. The game ends when the script does.
    Outcome RunScript(const std::string& script, const std::string& data = "data",
                      const std::string& seed = "1") {
        return Launch(
            "--headless --seed " + seed + " --data-dir '" + (root / data).string() + "' --script -",
            script);
    }

    // The script's game, in the background, on the data folder `data`.
    std::unique_ptr<RunningGame> Start(const std::string& data, const std::string& errName) {
        // Returns at once, with the game waiting for lines from Send. It is held by pointer
        // because a RunningGame cannot be copied or moved.
        return std::make_unique<RunningGame>(
            std::vector<std::string>{"--headless", "--seed", "1", "--data-dir",
                                     (root / data).string(), "--script", "-"},
            root / errName);
    }
    // Saved progress ready for a gold race.
    void SaveGoldLevel(const std::string& data) {
        // The gold tests compare against these 100 coins, so anything above 100 was earned in the
        // race.
        ASSERT_EQ(RunScript("prefs set FirstGame int 1\nprefs set Level int 3\n"
                            "prefs set Gold int 100\n",
                            data)
                      .status,
                  0);
    }
    // Looks for a row that starts with the key and a 0 column. For "|Gold|0|218|" the prefix
    // "|Gold|0|" is 8 characters, the key's 4 plus 4, and stoi reads 218 and stops at the bar.
    // Gives -1 when there is no such row.
    int SavedInt(const std::string& data, const std::string& key) {
        for (const std::string& row : DatabaseRows(root / data / "prefs.sqlite3"))
            if (row.rfind("|" + key + "|0|", 0) == 0) return std::stoi(row.substr(key.size() + 4));
        return -1;
    }

    fs::path root;
};

TEST_F(GameBinaryTest, PrefsSurviveRestartAndLandInTheDatabase) {
    const Outcome run = RunScript(
        "prefs set Gold int 7\nprefs set TomorrowRewardTime text 2027-01-02 "
        "03:04:05\nrestart\nframes 3\nstate\n");
    ASSERT_EQ(run.status, 0) << (run.err.empty() ? "" : run.err[0]);
    ASSERT_EQ(run.out.size(), 1u);
    const nlohmann::json state = nlohmann::json::parse(run.out[0]);
    EXPECT_EQ(state["prefs"]["Gold"], 7);
    EXPECT_EQ(state["prefs"]["TomorrowRewardTime"], "2027-01-02 03:04:05");
    // A key that was never set is reported as null, not as 0.
    EXPECT_TRUE(state["prefs"]["Level"].is_null());
    EXPECT_GE(state["frame"].get<int>(), 3);

    // Read the file behind the game's back, whatever its table looks like.
    const std::vector<std::string> rows = DatabaseRows(root / "data" / "prefs.sqlite3");
    // Searches with the bars included, so 7 does not match a row holding 17. Key and value may
    // stand in any columns, which keeps the check free of the table's layout.
    const auto hasRow = [&rows](const std::string& key, const std::string& value) {
        for (const std::string& row : rows)
            if (row.find("|" + key + "|") != std::string::npos &&
                row.find("|" + value + "|") != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(hasRow("Gold", "7"));
    EXPECT_TRUE(hasRow("TomorrowRewardTime", "2027-01-02 03:04:05"));
}

// Root ignores file modes; the immutable attribute holds even for root.
bool SetImmutable(const fs::path& path, bool on) {
    // True only when chattr succeeded. It needs privileges and a file system that supports the
    // attribute, so its complaints are dropped and the caller skips the test instead.
    const std::string command =
        std::string("chattr ") + (on ? "+i" : "-i") + " '" + path.string() + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

TEST_F(GameBinaryTest, ARunWhoseSavesFailShowsTheSavedProgressAndEndsWithAnError) {
    // The progress has to be saved by a normal run first, because the file cannot be changed once
    // it is immutable.
    ASSERT_EQ(
        RunScript("prefs set FirstGame int 1\nprefs set Gold int 218\nprefs set Level int 4\n")
            .status,
        0);
    const fs::path file = root / "data" / "prefs.sqlite3";
    if (!SetImmutable(file, true)) GTEST_SKIP() << "this file system has no immutable files";
    const Outcome run = Launch("--headless --seed 1 --data-dir '" + (root / "data").string() +
                               "' --autoplay perfect --races 1");
    // Comes before the checks because a failed ASSERT leaves the test, and TearDown could not
    // delete a file that is still immutable.
    SetImmutable(file, false);
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.out.size(), 1u);
    const nlohmann::json results = nlohmann::json::parse(run.out[0]);
    // The race raises the level from 4 to 5 in the reported state even though that progress cannot
    // reach the file.
    EXPECT_EQ(results["prefs"]["Level"], 5) << "the race was played from the saved level";
    EXPECT_GE(results["prefs"]["Gold"].get<int>(), 218);
    ASSERT_EQ(run.err.size(), 2u) << "the first failure, once, and the run's end";
    EXPECT_NE(run.err[0].find("PlayerPrefs: cannot write"), std::string::npos) << run.err[0];
    EXPECT_NE(run.err[1].find("could not be saved"), std::string::npos) << run.err[1];
}

TEST_F(GameBinaryTest, SameSeedAndScriptGiveIdenticalStateLines) {
    const std::string script =
        "frames 120\nstate\nprefs set Gold int 3\nrestart\nwait 1.5\nstate\n";
    const auto withoutLog = [](const Outcome& run) {
        std::vector<std::string> lines;
        for (const std::string& line : run.out) {
            nlohmann::json state = nlohmann::json::parse(line);
            // The log is left out of the comparison; all other keys must agree exactly once
            // written out again.
            state.erase("log");
            lines.push_back(state.dump());
        }
        return lines;
    };
    // Each run gets its own folder. On a shared one the second run would start from the Gold the
    // first had saved.
    const Outcome a = RunScript(script, "a", "9");
    const Outcome b = RunScript(script, "b", "9");
    ASSERT_EQ(a.status, 0);
    ASSERT_EQ(b.status, 0);
    ASSERT_EQ(a.out.size(), 2u);
    EXPECT_EQ(withoutLog(a), withoutLog(b));
}

TEST_F(GameBinaryTest, EveryFailureIsOneLineOnStandardError) {
    struct Case {
        std::string script;
        std::string mentions;
    };
    // Line numbers count from 1 and include comment lines, as the "# comment" case shows. The case
    // with a zero byte passes its length, 16, because building the string from the literal alone
    // would stop at that byte. The oversized token is 10 << 20, or 10485760, digits.
    const std::vector<Case> cases = {
        {"frames 1\nno-such-command\n", "script line 2: unknown command 'no-such-command'"},
        {"click NoSuchWidget_xyz\n", "script line 1: unknown widget NoSuchWidget_xyz"},
        {"until no_such_condition 0.1\n", "script line 1: no condition named 'no_such_condition'"},
        {"until paused 0.1\n", "script line 1: until paused: not reached within 0.1 s"},
        {"# comment\nframes x\n",
         "script line 2: 'frames' needs a frame count from 0 to 5184000, got 'x'"},
        {"wait 1e10\n", "script line 1: 'wait' needs SECONDS from 0 to 86400, got '1e10'"},
        {std::string("click Start\0Btn\n", 16), "script line 1: unknown widget Start\\x00Btn"},
        // A 10 MB token is not repeated whole: the line stays readable.
        {"frames " + std::string(10 << 20, '7') + "\n", "more bytes)"},
    };
    for (const Case& c : cases) {
        const Outcome run = RunScript(c.script);
        // Labels a failure with the start of the script, so the 10 MB case does not flood the test
        // log.
        const std::string shown = c.script.substr(0, 40);
        EXPECT_EQ(run.status, 1) << shown;
        ASSERT_EQ(run.err.size(), 1u) << shown;
        EXPECT_NE(run.err[0].find(c.mentions), std::string::npos) << run.err[0].substr(0, 200);
        EXPECT_LT(run.err[0].size(), 2000u) << shown;
        // A script that fails must print no state line.
        EXPECT_TRUE(run.out.empty()) << shown;
    }
}

TEST_F(GameBinaryTest, CommandLineProblemsExitWithStatusTwo) {
    struct Case {
        std::string args;
        int status;
        std::string mentions;
    };
    const std::string data = " --data-dir '" + (root / "d").string() + "'";
    // Covers bad values, a missing file and a directory given as the script. The 100000-digit seed
    // stays below Linux's 128 KiB limit for a single argument, which matters because std::system
    // hands the whole command to the shell as one argument.
    const std::vector<Case> cases = {
        {"--headless --seed many --script -" + data, 2, "--seed"},
        {"--headless --screen 10by20 --script -" + data, 2, "--screen"},
        {"--headless --script '" + (root / "missing.txt").string() + "'" + data, 2, "cannot read"},
        {"--headless --script '" + root.string() + "'" + data, 2, "cannot read"},
        {"--window 16384x16384 --script -" + data, 2, "--window"},
        {"--headless --seed " + std::string(100000, '9') + " --script -" + data, 2, "more bytes)"},
    };
    for (const Case& c : cases) {
        const Outcome run = Launch(c.args);
        const std::string shown = c.args.substr(0, 60);
        EXPECT_EQ(run.status, c.status) << shown;
        ASSERT_EQ(run.err.size(), 1u) << shown;
        EXPECT_NE(run.err[0].find(c.mentions), std::string::npos) << run.err[0].substr(0, 200);
        // Together with the "more bytes)" text this shows that the long value was cut, not
        // repeated.
        EXPECT_LT(run.err[0].size(), 2000u) << shown;
    }
    EXPECT_EQ(Launch("--help").status, 0);
}

// A video driver without GL stands for a machine with no GL driver at all.
TEST_F(GameBinaryTest, NoFrameToShowIsOneErrorLinePointingAtHeadless) {
    const std::string data = " --data-dir '" + (root / "d").string() + "'";
    // Copied into a string because setenv may invalidate the pointer getenv returned. An unset
    // variable is recorded as empty text.
    const std::string saved = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    // The game inherits this process's environment, so setting the variable here is enough to
    // reach it.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const Outcome windowed = Launch("--script -" + data, "state\n");
    // Done before the checks, since a failed ASSERT would leave the dummy driver in place for
    // later tests in this process.
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    EXPECT_EQ(windowed.status, 1);
    ASSERT_EQ(windowed.err.size(), 1u);
    EXPECT_NE(windowed.err[0].find("--headless"), std::string::npos) << windowed.err[0];
    EXPECT_TRUE(windowed.out.empty());

    const Outcome headless = Launch("--headless --script -" + data,
                                    "state\nscreenshot " + (root / "a.png").string() + "\n");
    EXPECT_EQ(headless.status, 1);
    EXPECT_EQ(headless.out.size(), 1u);
    ASSERT_EQ(headless.err.size(), 1u);
    EXPECT_NE(headless.err[0].find("line 2: screenshot"), std::string::npos) << headless.err[0];
    EXPECT_FALSE(fs::exists(root / "a.png"));
}

TEST_F(GameBinaryTest, ReadsAScriptFile) {
    std::ofstream(root / "script-file.txt") << "frames 2\nstate\n";
    const Outcome run = Launch("--headless --data-dir '" + (root / "d").string() + "' --script '" +
                               (root / "script-file.txt").string() + "'");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.out.size(), 1u);
    // Exact, unlike the check after a restart above: the two frames the script asked for are the
    // only ones counted.
    EXPECT_EQ(nlohmann::json::parse(run.out[0])["frame"], 2);
}

// Two sessions in one process: a race that touches every kind of run state (saved
// progress, the published scene, fog and scenery, a rewarded video and the ad lists,
// the shop's carousel, a pointer held down), then `restart`. What the relaunch reports
// must be what a fresh process reports on the same saved data; only a note the
// process gives once (no audio device) is not repeated in its log.
TEST_F(GameBinaryTest, ARestartReportsWhatAFreshProcessReportsOnTheSameData) {
    // The pointer pressed on StartBtn is never released before the restart, so a press that
    // survived the relaunch would show up in the second state. Both sides then run 30 frames with
    // seed 5 before reporting.
    const Outcome relaunched = RunScript(
        "bot perfect\nclick StartBtn\nuntil results\nclick SurfBtn\nwait 4\nuntil ready 30\n"
        "click shopBtn\nuntil shop 10\ndrag RunnerLoadController.SkinScroll[0] -400\n"
        "frames 30\nclick closeBtn\nframes 10\npress StartBtn\nframes 2\nstate\n"
        "restart\nframes 30\nstate\n",
        "relaunched", "5");
    ASSERT_EQ(relaunched.status, 0) << (relaunched.err.empty() ? "" : relaunched.err[0]);
    ASSERT_EQ(relaunched.out.size(), 2u);
    const nlohmann::json before = nlohmann::json::parse(relaunched.out[0]);
    // Guards the comparison: without a finished race there would be little run state for the
    // restart to clear.
    ASSERT_EQ(before["prefs"]["Level"], 1) << "the race was run and won";

    // Copied once the first process has ended, so nothing is still writing to the folder.
    fs::copy(root / "relaunched", root / "fresh", fs::copy_options::recursive);
    const Outcome fresh = RunScript("frames 30\nstate\n", "fresh", "5");
    ASSERT_EQ(fresh.status, 0) << (fresh.err.empty() ? "" : fresh.err[0]);
    ASSERT_EQ(fresh.out.size(), 1u);
    const nlohmann::json expected = nlohmann::json::parse(fresh.out[0]);
    const nlohmann::json after = nlohmann::json::parse(relaunched.out[1]);
    // Compares key by key so that a failure names the part of the state that differs. The size
    // check after the loop catches keys that only the relaunched state has.
    for (const auto& [key, value] : expected.items()) {
        if (key == "log") continue;
        EXPECT_EQ(after[key], value) << key;
    }
    EXPECT_EQ(after.size(), expected.size());
    const auto saidBefore = [&](const nlohmann::json& line) {
        return std::find(before["log"].begin(), before["log"].end(), line) != before["log"].end();
    };
    // Starts from the fresh process's log and drops a line only if it was logged before the
    // restart and is absent afterwards. A note given once per process is dropped this way; a line
    // the relaunch repeats stays and has to match in number and order.
    nlohmann::json expectedLog = nlohmann::json::array();
    for (const auto& line : expected["log"])
        if (!saidBefore(line) ||
            std::find(after["log"].begin(), after["log"].end(), line) != after["log"].end())
            expectedLog.push_back(line);
    EXPECT_EQ(after["log"], expectedLog);
}

// SIGTERM in the middle of a gold race, while the script waits for its next line: the
// race's held coins are saved by the final save point, and the status says the run
// was stopped.
TEST_F(GameBinaryTest, SigtermMidRaceSavesTheRacesCoinsAndEndsWithStatusOne) {
    SaveGoldLevel("data");
    auto game = Start("data", "err.txt");
    // The input is left open, so after the state line the game waits instead of ending by itself.
    game->Send("bot perfect\nclick StartBtn\nwait 9\nstate\n");
    // Waiting for this line makes sure the signal arrives after the race has begun and the gold is
    // known.
    const nlohmann::json midRace = game->NextState();
    ASSERT_TRUE(midRace.is_object());
    const int gold = midRace["prefs"]["Gold"].get<int>();
    ASSERT_GT(gold, 100) << "coins picked up before the signal";
    game->Signal(SIGTERM);
    // A status of 1, not 143, shows that the game handled the signal and ended in its own way.
    EXPECT_EQ(game->Wait(), 1);
    const std::vector<std::string> err = ReadLines(root / "err.txt");
    ASSERT_EQ(err.size(), 1u);
    EXPECT_NE(err[0].find("stopped by SIGTERM"), std::string::npos) << err[0];
    // The saved amount must equal the one reported in mid-race, because no further script line ran
    // between the two.
    EXPECT_EQ(SavedInt("data", "Gold"), gold);
}

// Two copies of the game on one data folder, both playing a gold race: the second
// says in one line that it runs read-only and never writes, and its end says that its
// progress could not be saved; the first copy's gold and level are what the folder holds at the
// end.
TEST_F(GameBinaryTest, ASecondCopyOnTheSameFolderNeverOverwritesTheFirst) {
    SaveGoldLevel("data");
    // Both copies play the same script, so both earn gold and have progress they would want to
    // save.
    constexpr const char* kGoldRace =
        "bot perfect\nclick StartBtn\nuntil results\nwait 2\nclick GoldThanksBtn\n"
        "until ready 30\nframes 2\nstate\n";
    auto first = Start("data", "first-err.txt");
    first->Send("frames 2\nstate\n");
    // The answer proves that the first copy is up before the second starts. Without this wait
    // either one could get the folder.
    ASSERT_TRUE(first->NextState().is_object()) << "the first copy has the folder";

    // Runs the second copy to its end while the first sits idle with the folder open. The first
    // plays only afterwards.
    const Outcome second = RunScript(kGoldRace);
    first->Send(kGoldRace);
    const nlohmann::json firstEnd = first->NextState();
    // Ends the first copy's script; Wait would not return while the game still expected lines.
    first->CloseInput();
    EXPECT_EQ(first->Wait(), 0);

    ASSERT_EQ(second.out.size(), 1u);
    const nlohmann::json secondEnd = nlohmann::json::parse(second.out[0]);
    EXPECT_GT(secondEnd["prefs"]["Gold"].get<int>(), 100) << "the second copy played too";
    EXPECT_EQ(second.status, 1);
    ASSERT_FALSE(second.err.empty());
    EXPECT_NE(second.err[0].find("another copy of the game"), std::string::npos) << second.err[0];
    // Only the first and last lines are checked, so other messages may appear between them.
    EXPECT_NE(second.err.back().find("could not be saved"), std::string::npos);

    ASSERT_TRUE(firstEnd.is_object());
    EXPECT_GT(firstEnd["prefs"]["Gold"].get<int>(), 100);
    // The folder is read after both copies have ended and must match the first one's last report,
    // not the second's.
    EXPECT_EQ(SavedInt("data", "Gold"), firstEnd["prefs"]["Gold"].get<int>());
    EXPECT_EQ(SavedInt("data", "Level"), firstEnd["prefs"]["Level"].get<int>());
}

}  // namespace
