// The game as installed by `cmake --install`: it must find its assets from its own
// place, with no path to the checkout, and say so plainly when they are missing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What one launch left behind. The status is that of the shell that ran the command, or -1 when
// the shell itself did not exit normally.
struct Outcome {
    int status = -1;
    std::vector<std::string> out;
    std::vector<std::string> err;
};

// A file that cannot be opened gives no lines, just like an empty one, so an empty result alone
// does not show that the program ran.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Keeps spaces in a path from splitting it in the shell. The path must hold no single quote, which
// would end the quoting early.
std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

class InstalledGameTest : public ::testing::Test {
  protected:
    // Runs once for the suite: the tests share one installed copy and put their own files beside
    // it under root_.
    static void SetUpTestSuite() {
        root_ = fs::temp_directory_path() / ("installed-game-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "elsewhere");
        const std::string install = std::string("'") + SPRINT_CMAKE_COMMAND + "' --install '" +
                                    SPRINT_BUILD_DIR + "' --prefix " + Quoted(prefix()) +
                                    " > /dev/null";
        // Only stored here; SetUp asserts on it before each test, so a failed install is reported
        // as such and not as a missing file.
        installStatus_ = std::system(install.c_str());
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }
    void SetUp() override { ASSERT_EQ(installStatus_, 0) << "cmake --install failed"; }

    static fs::path prefix() { return root_ / "prefix"; }

    // Runs `binary` from a folder outside the checkout, the script on standard input.
    static Outcome Launch(const fs::path& binary, const std::string& args,
                          const std::string& script) {
        // The temporary stream closes at the end of this statement, so the script is fully written
        // before the shell opens it.
        std::ofstream(root_ / "script.txt") << script;
        // The cd comes first so that a path relative to the starting folder would not resolve, and
        // && stops the launch if it fails. The data folder is the same for each launch, so
        // whatever one run stores there is still present for the next.
        const std::string command = "cd " + Quoted(root_ / "elsewhere") + " && " + Quoted(binary) +
                                    " --headless --seed 3 --data-dir " + Quoted(root_ / "data") +
                                    " " + args + " --script - < " + Quoted(root_ / "script.txt") +
                                    " > " + Quoted(root_ / "out.txt") + " 2> " +
                                    Quoted(root_ / "err.txt");
        // system() returns a wait status, not an exit code: on Linux an exit with 1 arrives as
        // 256, so it is unpacked before anyone compares it.
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadLines(root_ / "out.txt"),
                ReadLines(root_ / "err.txt")};
    }

    static inline fs::path root_;
    static inline int installStatus_ = -1;
};

TEST_F(InstalledGameTest, InstallsTheProgramAndItsAssetsInTheSharedLayout) {
    EXPECT_TRUE(fs::is_regular_file(prefix() / "bin" / "sprint-hurdles"));
    EXPECT_TRUE(fs::is_regular_file(prefix() / "share" / "sprint-hurdles" / "assets" / "Scenes" /
                                    "Race.json"));
    EXPECT_FALSE(fs::is_symlink(prefix() / "share" / "sprint-hurdles" / "assets"))
        << "an install must not point back into the checkout";
}

TEST_F(InstalledGameTest, TheInstalledCopyPlaysARaceFromAnotherFolder) {
    const Outcome run = Launch(prefix() / "bin" / "sprint-hurdles", "",
                               "bot perfect\nclick StartBtn\nuntil results\nstate\n");
    ASSERT_EQ(run.status, 0) << (run.err.empty() ? "" : run.err[0]);
    // Of the four script lines only "state" prints, so a second line would be stray output.
    ASSERT_EQ(run.out.size(), 1u);
    const nlohmann::json state = nlohmann::json::parse(run.out[0]);
    ASSERT_FALSE(state["ranking"].empty());
    EXPECT_EQ(state["ranking"].size(), state["runners"].size()) << "every runner arrived";
}

TEST_F(InstalledGameTest, AnAssetFolderIsFoundOrNamedOrTheRunEndsInOneLine) {
    // A lone copy of the program has nothing beside it and no install layout around it;
    // a folder without the content manifest is no asset folder.
    const fs::path lone = root_ / "lone" / "bin" / "sprint-hurdles";
    fs::create_directories(lone.parent_path());
    fs::copy_file(prefix() / "bin" / "sprint-hurdles", lone, fs::copy_options::overwrite_existing);
    const fs::path assets = prefix() / "share" / "sprint-hurdles" / "assets";
    struct Case {
        std::string args;
        int status;
        std::string mentions;  // in the one error line; empty when the run succeeds
    };
    // "nowhere" does not exist, while "elsewhere" exists but is empty; both must get the same
    // message. The last row gives the same lone copy the installed assets, which shows that the
    // assets were all it lacked.
    const std::vector<Case> cases = {
        {"", 1, "cannot find the game's assets"},
        {"--assets " + Quoted(root_ / "nowhere"), 1, "--assets: no asset folder at"},
        {"--assets " + Quoted(root_ / "elsewhere"), 1, "--assets: no asset folder at"},
        {"--assets " + Quoted(assets), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome run = Launch(lone, c.args, "frames 2\nstate\n");
        EXPECT_EQ(run.status, c.status);
        if (c.mentions.empty()) {
            EXPECT_TRUE(run.err.empty());
            EXPECT_EQ(run.out.size(), 1u);
            continue;
        }
        // A failing run prints its one error line and nothing on standard output, so the script's
        // "state" must not have been reached.
        ASSERT_EQ(run.err.size(), 1u);
        EXPECT_NE(run.err[0].find(c.mentions), std::string::npos) << run.err[0];
        EXPECT_TRUE(run.out.empty());
    }
}

}  // namespace
