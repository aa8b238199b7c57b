/*
 * Checks that a preference write that has returned survives a sudden kill of the process. A forked
 * child writes to a file store and sends the index of each finished write through a pipe. The
 * parent kills it after enough of them, reopens the store and looks for every value up to the last
 * index received.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestDir.h"
#include "tests/engine/services/CapturedLog.h"

using namespace engine;

namespace {

// Far more than the acknowledgements awaited, so the kill is meant to land in the middle of
// writing.
constexpr int kWrites = 5000;
constexpr int kAcksBeforeKill = 400;

std::string KeyFor(int i) {
    return "k" + std::to_string(i);
}
// Derived from the index so both processes can work it out: 3 gives 22. It is at least 1, so it
// can't be mistaken for the -1 that marks a missing key.
int32_t IntFor(int i) {
    return i * 7 + 1;
}

// Runs in the forked child: writes until killed, telling the parent after every
// write that has returned.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& dir, int ackFd) {
    auto store = PrefsStore::OpenFile(dir);
    for (int i = 0; i < kWrites; ++i) {
        const bool saved = i % 2 == 0 ? store->SetInt(KeyFor(i), IntFor(i))
                                      : store->SetString(KeyFor(i), std::to_string(IntFor(i)));
        // _exit skips the exit handlers and static destructors this child inherited from the test
        // process. Exiting at all makes the parent's signal check fail.
        if (!saved || write(ackFd, &i, sizeof i) != ssize_t(sizeof i)) _exit(2);
    }
    // Stays alive after the last write, so that the signal is still what ends the process.
    for (;;) pause();
}

TEST(PrefsCrashTest, EveryWriteThatReturnedSurvivesSigkill) {
    prefs_test::TempDir dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        WriteUntilKilled(dir.path(), fds[1]);
    }
    // Without this the parent would itself hold the pipe's write end open, and its reads would
    // never see the end after the child dies.
    close(fds[1]);

    int lastAcked = -1, ack = 0, acks = 0;
    while (acks < kAcksBeforeKill && read(fds[0], &ack, sizeof ack) == ssize_t(sizeof ack)) {
        lastAcked = ack;
        ++acks;
    }
    kill(child, SIGKILL);
    // Acknowledgements already in the pipe were also for writes that had returned.
    while (read(fds[0], &ack, sizeof ack) == ssize_t(sizeof ack)) lastAcked = ack;
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early";
    // Indexes start at 0, so 400 acknowledgements mean at least 399.
    ASSERT_GE(lastAcked, kAcksBeforeKill - 1);

    log_test::CapturedLog log;
    auto store = PrefsStore::OpenFile(dir.path());
    EXPECT_TRUE(log->entries().empty()) << "the killed store must reopen without damage";
    int missing = 0;
    // One further write may have been committed but not acknowledged; it is not checked.
    for (int i = 0; i <= lastAcked; ++i) {
        const bool present = i % 2 == 0 ? store->GetInt(KeyFor(i), -1) == IntFor(i)
                                        : store->GetString(KeyFor(i)) == std::to_string(IntFor(i));
        missing += !present;
    }
    EXPECT_EQ(missing, 0) << "of " << lastAcked + 1 << " returned writes";
}

}  // namespace
