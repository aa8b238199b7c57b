// A script read from a pipe: its lines arrive as written, and a stop that came before
// the wait for the next line began still ends that wait.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <istream>
#include <string>

#include "engine/services/InterruptibleInput.h"
#include "engine/services/StopRequest.h"

namespace {

class InterruptibleInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(pipe(ends_), 0);
        engine::StopRequest::Install();
    }
    void TearDown() override {
        engine::StopRequest::Take();
        signal(SIGTERM, SIG_DFL);
        signal(SIGINT, SIG_DFL);
        close(ends_[0]);
        if (ends_[1] >= 0) close(ends_[1]);
    }
    void Write(const std::string& text) {
        ASSERT_EQ(write(ends_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    int ends_[2] = {-1, -1};
};

TEST_F(InterruptibleInputTest, ReadsEveryLineThenTheEndOfThePipe) {
    Write("click StartBtn\nstate\n");
    close(ends_[1]);
    ends_[1] = -1;
    engine::InterruptibleInput buffer(ends_[0]);
    std::istream in(&buffer);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "click StartBtn");
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "state");
    EXPECT_FALSE(std::getline(in, line));
    EXPECT_TRUE(engine::StopRequest::Take().empty());
}

// The writer keeps the pipe open and sends nothing more: a blocking read would wait for
// good, since the signal came before it began.
TEST_F(InterruptibleInputTest, AStopThatCameBeforeTheWaitEndsIt) {
    Write("state\n");
    engine::InterruptibleInput buffer(ends_[0]);
    std::istream in(&buffer);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    std::raise(SIGTERM);
    EXPECT_FALSE(std::getline(in, line));
    EXPECT_EQ(engine::StopRequest::Take(), "SIGTERM");
}

}  // namespace
