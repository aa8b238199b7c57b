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

// Forks a child that runs `writer` on `dir`, reads kAcksBeforeKill acknowledgements,
// kills it with SIGKILL and gives the last acknowledged index in `lastAcked`.
void KillAfterAcks(const std::filesystem::path& dir,
                   void (*writer)(const std::filesystem::path&, int), int& lastAcked) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        writer(dir, fds[1]);
        _exit(2);
    }
    close(fds[1]);
    int ack = 0, acks = 0;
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
}

TEST(PrefsCrashTest, EveryWriteThatReturnedSurvivesSigkill) {
    prefs_test::TempDir dir;
    int lastAcked = -1;
    ASSERT_NO_FATAL_FAILURE(KillAfterAcks(dir.path(), WriteUntilKilled, lastAcked));
    ASSERT_GE(lastAcked, kAcksBeforeKill - 1);

    log_test::CapturedLog log;
    auto store = PrefsStore::OpenFile(dir.path());
    EXPECT_TRUE(log->entries().empty()) << "the killed store must reopen without damage";
    int missing = 0;
    for (int i = 0; i <= lastAcked; ++i) {
        const bool present = i % 2 == 0 ? store->GetInt(KeyFor(i), -1) == IntFor(i)
                                        : store->GetString(KeyFor(i)) == std::to_string(IntFor(i));
        missing += !present;
    }
    EXPECT_EQ(missing, 0) << "of " << lastAcked + 1 << " returned writes";
}

constexpr int kBatchKeys = 5;

std::string BatchKey(int batch, int key) {
    return "b" + std::to_string(batch) + "-" + std::to_string(key);
}

// Held writes, as a race makes them: each batch is acknowledged once its save point
// has returned, the moment its writes count as returned.
[[noreturn]] void SaveBatchesUntilKilled(const std::filesystem::path& dir, int ackFd) {
    auto store = PrefsStore::OpenFile(dir);
    for (int batch = 0;; ++batch) {
        store->HoldWrites();
        for (int key = 0; key < kBatchKeys; ++key) store->SetInt(BatchKey(batch, key), batch);
        if (!store->Save() || write(ackFd, &batch, sizeof batch) != ssize_t(sizeof batch)) _exit(2);
    }
}

TEST(PrefsCrashTest, EveryHeldBatchWhoseSavePointReturnedSurvivesSigkillWhole) {
    prefs_test::TempDir dir;
    int lastAcked = -1;
    ASSERT_NO_FATAL_FAILURE(KillAfterAcks(dir.path(), SaveBatchesUntilKilled, lastAcked));

    auto store = PrefsStore::OpenFile(dir.path());
    int missing = 0;
    for (int batch = 0; batch <= lastAcked; ++batch)
        for (int key = 0; key < kBatchKeys; ++key)
            missing += store->GetInt(BatchKey(batch, key), -1) != batch;
    EXPECT_EQ(missing, 0) << "of " << (lastAcked + 1) * kBatchKeys << " returned writes";
    // The batch the kill interrupted is in the file whole or not at all.
    int ofNext = 0;
    for (int key = 0; key < kBatchKeys; ++key)
        ofNext += store->HasKey(BatchKey(lastAcked + 1, key));
    EXPECT_TRUE(ofNext == 0 || ofNext == kBatchKeys) << ofNext;
    EXPECT_FALSE(store->HasKey(BatchKey(lastAcked + 2, 0)));
}

}  // namespace
