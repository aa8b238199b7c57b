// A screenshot that cannot be written, run as a user would (the game's binary in a
// window): an error line naming the file, exit 1, and no empty picture left behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string err;
};

class ScreenshotWriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("screenshot-write-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // prefix: shell commands run first, in the shell that then becomes the game.
    Outcome Shoot(const std::string& file, const std::string& prefix = "") {
        std::ofstream(root / "script.txt") << "frames 2\nscreenshot " << file << "\n";
        const std::string command = prefix + "exec '" + SPRINT_GAME_BINARY + "' --window 270x480" +
                                    " --data-dir '" + (root / "data").string() + "' --script '" +
                                    (root / "script.txt").string() + "' > /dev/null 2> '" +
                                    (root / "err.txt").string() + "'";
        const int raw = std::system(command.c_str());
        std::ifstream in(root / "err.txt");
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1,
                std::string{std::istreambuf_iterator<char>(in), {}}};
    }

    fs::path root;
};

TEST_F(ScreenshotWriteTest, AFailedWriteIsAnErrorLineAndExitOne) {
    const Outcome good = Shoot((root / "good.png").string());
    if (good.status != 0 && good.err.find("window") != std::string::npos)
        GTEST_SKIP() << "no window here: " << good.err;
    ASSERT_EQ(good.status, 0) << good.err;
    ASSERT_GT(fs::file_size(root / "good.png"), 2000u);

    struct Case {
        const char* name;
        std::string file;
        std::string prefix;  // what makes the write fail
    };
    const std::vector<Case> cases = {
        {"a device that is always full", "/dev/full", ""},
        // Files past 16 KB are refused, as on a disk that fills during the write.
        {"a disk that fills", (root / "full.png").string(), "trap '' XFSZ; ulimit -f 32; "},
        {"a folder that is not there", (root / "none" / "a.png").string(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = Shoot(c.file, c.prefix);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find("screenshot"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.file), std::string::npos) << run.err;
        if (c.file != "/dev/full") {
            EXPECT_FALSE(fs::exists(c.file)) << "a broken picture is left";
        }
    }
}

}  // namespace
