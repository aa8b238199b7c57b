/*
 * Sends lines through the static Debug class and checks what arrives at its outputs: a LogCapture
 * in memory, a FileLogSink and stderr. The fixture adds a new capture and mutes stderr before each
 * test, then undoes both, since Debug's sinks and its stderr switch are shared by the tests. Text
 * has to arrive byte for byte, hence the UTF-8 and empty lines.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/services/Debug.h"
#include "engine/services/FileLogSink.h"
#include "engine/services/LogCapture.h"

using namespace engine;

namespace {

class DebugTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetStderrEnabled(false);
        Debug::AddSink(capture);
    }
    void TearDown() override {
        Debug::RemoveSink(capture);
        Debug::SetStderrEnabled(true);
    }
    std::shared_ptr<LogCapture> capture = std::make_shared<LogCapture>();
};

// Binary mode keeps line ends as written, which the exact comparison needs. A file that cannot be
// opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(DebugTest, CaptureRecordsLevelAndExactUtf8Text) {
    Debug::Log("金币 +10");
    Debug::LogError("Level/Level3 加载失败");
    Debug::Log("");
    EXPECT_EQ(capture->entries(), (std::vector<LogEntry>{{LogLevel::Info, "金币 +10"},
                                                         {LogLevel::Error, "Level/Level3 加载失败"},
                                                         {LogLevel::Info, ""}}));
    EXPECT_EQ(capture->Texts(LogLevel::Error), std::vector<std::string>{"Level/Level3 加载失败"});
}

TEST_F(DebugTest, TakeReturnsLinesSinceThePreviousTake) {
    Debug::Log("a");
    Debug::Log("b");
    EXPECT_EQ(capture->Take().size(), 2u);
    Debug::Log("c");
    const std::vector<LogEntry> second = capture->Take();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].text, "c");
    // Take hands over the entries and empties the capture, so entries() shows only what has come
    // since.
    EXPECT_TRUE(capture->entries().empty());
}

TEST_F(DebugTest, RemovedOrDuplicateSinksGetEachLineOnce) {
    // SetUp has already added this capture. The single removal below must detach it fully, which
    // would fail if the list held it twice. TearDown then removes it once more, so removing an
    // absent sink has to be allowed.
    Debug::AddSink(capture);
    Debug::Log("once");
    Debug::RemoveSink(capture);
    Debug::Log("not seen");
    EXPECT_EQ(capture->Texts(LogLevel::Info), std::vector<std::string>{"once"});
}

TEST_F(DebugTest, StderrSinkCanBeSilencedAndRestored) {
    EXPECT_FALSE(Debug::StderrEnabled());
    Debug::SetStderrEnabled(true);
    EXPECT_TRUE(Debug::StderrEnabled());
    Debug::SetStderrEnabled(false);
    EXPECT_FALSE(Debug::StderrEnabled());
    // The switch is a state and not a counter: calling it twice with the same value needs no
    // matching second call to undo.
    Debug::SetStderrEnabled(false);
    Debug::SetStderrEnabled(true);
    Debug::SetStderrEnabled(true);
    EXPECT_TRUE(Debug::StderrEnabled());
}

TEST_F(DebugTest, StderrAndFileSinksWriteOneLineEachWithErrorPrefix) {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array.
    char dirTemplate[] = "/tmp/sprint-log-XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const std::filesystem::path dir = dirTemplate;
    const std::string longText(1000, 'x');  // longer than the stack buffer of a line

    auto file = std::make_shared<FileLogSink>(dir / "game.log");
    ASSERT_TRUE(file->IsOpen());
    Debug::AddSink(file);
    Debug::SetStderrEnabled(true);
    // From here until GetCapturedStderr the test framework collects stderr, and an unrelated line
    // written in between would break the exact comparison.
    testing::internal::CaptureStderr();
    Debug::Log("跑道 ok");
    Debug::LogError("broken");
    Debug::Log(longText);
    const std::string err = testing::internal::GetCapturedStderr();
    Debug::RemoveSink(file);
    // Lets go of the sink before the file is read, so that the check does not lean on when lines
    // are flushed.
    file.reset();

    const std::string expected = "跑道 ok\n[error] broken\n" + longText + "\n";
    EXPECT_EQ(err, expected);
    EXPECT_EQ(ReadFile(dir / "game.log"), expected);
    std::filesystem::remove_all(dir);
}

TEST_F(DebugTest, FileSinkOnUnwritablePathStaysClosedAndHarmless) {
    // The directory does not exist, so opening fails. The closed sink is registered all the same,
    // and must not keep the line from the capture beside it.
    auto file = std::make_shared<FileLogSink>("/nonexistent-dir/x/game.log");
    EXPECT_FALSE(file->IsOpen());
    Debug::AddSink(file);
    Debug::Log("still captured");
    Debug::RemoveSink(file);
    EXPECT_EQ(capture->Texts(LogLevel::Info), std::vector<std::string>{"still captured"});
}

}  // namespace
