// Launching the built game over a copy of its assets with one that it cannot run
// without taken away or broken: the launch refuses with one error line naming it and
// status 1, whichever front end was asked for, before anything is played.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each test copies the assets into a scratch folder, runs the game binary on that copy through the
// shell, and reads the exit status and both output streams back from files. A table drives each
// refusal test: it spoils one thing in a new copy, launches, then compares the single error line
// with the text expected for that case. The last test launches an unspoiled copy, which shows that
// the refusals come from the damage and not from the way the game is started.
struct Outcome {
    int status = -1;
    std::vector<std::string> err;
    std::string out;
};

class MissingAssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders. Removing the folder first clears what an interrupted run with the same id may
        // have left.
        root_ = fs::temp_directory_path() / ("missing-assets-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // A fresh copy of the shipped assets.
    fs::path Assets() {
        const fs::path copy = root_ / "assets";
        // Each call deletes the previous copy, so damage from one case cannot reach the next. The
        // returned path is the same every time, and an earlier result then refers to the new copy.
        fs::remove_all(copy);
        fs::copy(SPRINT_ASSET_DIR, copy, fs::copy_options::recursive);
        return copy;
    }

    // Runs the game to its end and blocks until then. The data folder under the root is not
    // cleared here, so launches within one test share it.
    Outcome Launch(const fs::path& assets, const std::string& frontEnd) {
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the shell opens it as standard input.
        std::ofstream(root_ / "script.txt") << "frames 10\nstate\n";
        const std::string command =
            "'" + std::string(SPRINT_GAME_BINARY) + "' --headless --assets '" + assets.string() +
            "' --data-dir '" + (root_ / "data").string() + "' " + frontEnd + " < '" +
            (root_ / "script.txt").string() + "' > '" + (root_ / "out.txt").string() + "' 2> '" +
            (root_ / "err.txt").string() + "'";
        const int raw = std::system(command.c_str());
        // The raw value is a wait status, not the exit code: on Linux an exit with 1 arrives as
        // 256 and has to be unpacked. -1 stands for a command that did not exit normally, which
        // matches no expected status.
        Outcome outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, {}, {}};
        std::ifstream err(root_ / "err.txt");
        for (std::string line; std::getline(err, line);) outcome.err.push_back(line);
        std::ifstream out(root_ / "out.txt");
        // Reads raw characters, whitespace included, so comparing with an empty string means that
        // not one byte was printed.
        outcome.out.assign(std::istreambuf_iterator<char>(out), {});
        return outcome;
    }

    fs::path root_;
};

TEST_F(MissingAssetsTest, TheLaunchRefusesWithOneLineNamingTheAsset) {
    // Seven cases under two front ends make fourteen launches, each on its own copy.
    const struct {
        const char* asset;  // resource path
        bool broken;        // there, but not JSON
    } cases[] = {
        {"PlayerInfo", false},       {"PlayerInfo", true},      {"Scenes/Race", false},
        {"Level/Level000", false},   {"Level/Level007", false}, {"Level/Level020", true},
        {"Level/Level_Gold", false},
    };
    for (const auto& c : cases) {
        for (const std::string frontEnd : {"--script -", "--autoplay never --races 1"}) {
            SCOPED_TRACE(std::string(c.asset) + (c.broken ? " broken" : " missing") + ", " +
                         frontEnd);
            const fs::path assets = Assets();
            const fs::path file = assets / (std::string(c.asset) + ".json");
            // Without this check a misspelt asset would go unnoticed: removing a file that isn't
            // there succeeds quietly, and opening one for writing creates it.
            ASSERT_TRUE(fs::exists(file));
            if (c.broken)
                std::ofstream(file, std::ios::trunc) << "{\"speedInit\": ";
            else
                fs::remove(file);
            const Outcome outcome = Launch(assets, frontEnd);
            EXPECT_EQ(outcome.status, 1);
            EXPECT_EQ(outcome.out, "") << "nothing is played";
            // Fatal, because the checks below index the first line.
            ASSERT_EQ(outcome.err.size(), 1u);
            // For PlayerInfo removed, this ends "the asset PlayerInfo is missing
            // (PlayerInfo.json)". Only that prefix is compared, so the game may add detail after
            // it.
            const std::string expected =
                "[error] sprint-hurdles: cannot start the game: the asset " + std::string(c.asset) +
                (c.broken ? " does not load (" : " is missing (") + c.asset + ".json)";
            EXPECT_EQ(outcome.err[0].substr(0, expected.size()), expected) << outcome.err[0];
        }
    }
}

// Valid JSON that makes no race that can end: the launch names the asset and why.
TEST_F(MissingAssetsTest, AnAssetThatMakesNoRaceIsNamedAndTheLaunchRefused) {
    const struct {
        const char* asset;
        const char* text;
        // A fragment looked for anywhere in the line, so the wording around it can change.
        const char* why;
    } cases[] = {
        {"Level/Level004", "{}", "no finish"},
        {"Level/Level_Gold",
         "{\"children\": [{\"name\": \"Row00\", \"position\": [0, 0, -2147483648]}]}", "past ±"},
        {"Player/Player0", "{\"name\": \"Player0\"}", "no PlayerController"},
        {"PlayerInfo", "{\"TopSpeed\": 1e30}", "TopSpeed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asset);
        const fs::path assets = Assets();
        std::ofstream(assets / (std::string(c.asset) + ".json"), std::ios::trunc) << c.text;
        const Outcome outcome = Launch(assets, "--script -");
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "") << "nothing is played";
        ASSERT_EQ(outcome.err.size(), 1u);
        const std::string expected = "[error] sprint-hurdles: cannot start the game: the asset " +
                                     std::string(c.asset) + " makes no race (" + c.asset +
                                     ".json): ";
        EXPECT_EQ(outcome.err[0].substr(0, expected.size()), expected) << outcome.err[0];
        EXPECT_NE(outcome.err[0].find(c.why), std::string::npos) << outcome.err[0];
    }
}

// Any shipped file damaged, cut, gone, or the manifest's list itself broken: the launch
// names it in one line, in either front end, before anything is played.
TEST_F(MissingAssetsTest, ADamagedInstallNamesItsFileAndExitsOne) {
    // Changes one bit and keeps the length, so the file's size cannot give the damage away.
    // Reading moves the position on, hence the second seek, which a file stream also needs between
    // a read and a write. The file must be longer than 100 bytes.
    const auto flipByte = [](const fs::path& file) {
        std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
        io.seekg(100);
        const char byte = static_cast<char>(io.get() ^ 0x20);
        io.seekp(100);
        io.put(byte);
    };
    const auto cut = [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); };
    // Replaces only the list and keeps the manifest's other keys. The reading stream is closed
    // before the file is truncated for writing.
    const auto manifestFiles = [](const fs::path& assets, const nlohmann::json& files) {
        nlohmann::json manifest = nlohmann::json::parse(std::ifstream(assets / "Content.json"));
        manifest["files"] = files;
        std::ofstream(assets / "Content.json", std::ios::trunc) << manifest.dump();
    };
    const struct {
        const char* name;
        std::function<void(const fs::path&)> damage;
        // Must follow "cannot start the game: " directly, unlike a fragment that may stand
        // anywhere.
        std::string mentions;
    } cases[] = {
        {"a byte flipped", [&](const fs::path& a) { flipByte(a / "Audio/Jump.ogg"); },
         "the file Audio/Jump.ogg is damaged: its CRC-32 is"},
        {"cut in half", [&](const fs::path& a) { cut(a / "UI/Btn_Start.png"); },
         "the file UI/Btn_Start.png is damaged:"},
        {"gone", [](const fs::path& a) { fs::remove(a / "Fonts/DejaVuSans-Bold.ttf"); },
         "the file Fonts/DejaVuSans-Bold.ttf is missing"},
        {"no list", [&](const fs::path& a) { manifestFiles(a, nlohmann::json::array()); },
         "the content manifest lists no files"},
        {"an entry leaving the folder",
         [&](const fs::path& a) { manifestFiles(a, {"../../etc/passwd 1 00000000"}); },
         "the content manifest has an entry that does not read"},
    };
    for (const auto& c : cases) {
        for (const std::string frontEnd : {"--script -", "--autoplay never --races 1"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + frontEnd);
            const fs::path assets = Assets();
            c.damage(assets);
            const Outcome outcome = Launch(assets, frontEnd);
            EXPECT_EQ(outcome.status, 1);
            EXPECT_EQ(outcome.out, "") << "nothing is played";
            ASSERT_EQ(outcome.err.size(), 1u);
            EXPECT_NE(outcome.err[0].find("cannot start the game: " + c.mentions),
                      std::string::npos)
                << outcome.err[0];
        }
    }
}

TEST_F(MissingAssetsTest, TheShippedAssetsLaunch) {
    const Outcome outcome = Launch(Assets(), "--script -");
    EXPECT_EQ(outcome.status, 0);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(outcome.err.empty()) << outcome.err.front();
    EXPECT_NE(outcome.out.find("\"GameStart\""), std::string::npos);
}

}  // namespace
