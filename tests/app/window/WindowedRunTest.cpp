// The built game in an offscreen window against the same game headless: the renderer
// only reads the scene, so the same seed and script give the same `state` lines.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class WindowedRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("windowed-run-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Standard output lines of one run on a fresh data directory; status in *status.
    std::vector<std::string> Run(const std::string& mode, const std::string& script, int* status) {
        const fs::path data = root / ("data" + mode);
        std::ofstream(root / "script.txt") << script;
        const std::string command =
            "SDL_VIDEODRIVER=offscreen '" + std::string(SPRINT_GAME_BINARY) + "' " + mode +
            " --seed 5 --data-dir '" + data.string() + "' --script '" +
            (root / "script.txt").string() + "' > '" + (root / "out.txt").string() + "'";
        const int raw = std::system(command.c_str());
        *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(root / "out.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path root;
};

TEST_F(WindowedRunTest, WindowAndHeadlessPrintTheSameStateLines) {
    const std::string script =
        "state\nbot perfect\nclick StartBtn\nuntil racing\nstate\nwait 6\nstate\n"
        "swipe left\nwait 3\nstate\n";
    int headlessStatus = -1, windowStatus = -1;
    const auto headless = Run("--headless", script, &headlessStatus);
    const auto windowed = Run("--window 270x480", script, &windowStatus);
    ASSERT_EQ(headlessStatus, 0);
    ASSERT_EQ(windowStatus, 0);
    ASSERT_EQ(headless.size(), 4u);
    EXPECT_EQ(windowed, headless);
}

}  // namespace
