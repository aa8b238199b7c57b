// The write-ahead log on a nearly full disk, and the writes a race holds: the log is
// folded back whenever a write is refused, so its space returns and the write goes
// through; held writes reach the file in one commit at the save point.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/FaultyDisk.h"
#include "tests/engine/prefs/PrefsTestDir.h"
#include "tests/engine/services/CapturedLog.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kCoins = 600;

class PrefsLogTest : public ::testing::Test {
  protected:
    fs::path Log() const { return dir.path() / "prefs.sqlite3-wal"; }
    uintmax_t LogBytes() const {
        std::error_code ec;
        const uintmax_t size = fs::file_size(Log(), ec);
        return ec ? 0 : size;
    }

    // Declared first: the fault outlives every store a test opens.
    prefs_test::FaultyDisk disk;
    prefs_test::TempDir dir;
    log_test::CapturedLog log;
};

// With room for some thirty log frames, one commit per coin fills the disk long before
// the race ends; each refused commit folds the log back and goes through.
TEST_F(PrefsLogTest, ACommitPerCoinOnANearlyFullDiskNeverFails) {
    auto store = PrefsStore::OpenFile(dir.path());
    ASSERT_TRUE(store->SetInt("Level", 11));
    ASSERT_TRUE(store->Checkpoint());
    disk.SetRoom(150 * 1024);
    int refused = 0;
    for (int coin = 1; coin <= kCoins; ++coin) refused += !store->SetInt("Gold", coin);
    EXPECT_EQ(refused, 0);
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_TRUE(store->SaveFailure().empty());
    EXPECT_EQ(log.Errors(), 0u);
    EXPECT_LE(LogBytes(), 150u * 1024) << "the log never outgrows the room it had";
    EXPECT_GE(*disk.room(), 0);
    store.reset();
    disk.SetRoom(std::nullopt);
    auto reopened = PrefsStore::OpenFile(dir.path());
    EXPECT_EQ(reopened->GetInt("Gold"), kCoins);
    EXPECT_EQ(reopened->GetInt("Level"), 11);
}

// The disk fills up, then its only free space is what the log holds: the save point
// folds the log although its first try is refused, and the retry then has room.
TEST_F(PrefsLogTest, TheSavePointAfterAFullDiskFoldsTheLogAndSaves) {
    auto store = PrefsStore::OpenFile(dir.path());
    for (int coin = 1; coin <= 40; ++coin) ASSERT_TRUE(store->SetInt("Gold", coin));
    ASSERT_GT(LogBytes(), 40u * 4096);
    disk.SetFull(true);
    EXPECT_FALSE(store->SetInt("Gold", 1127));
    EXPECT_FALSE(store->Checkpoint());
    EXPECT_TRUE(store->HasUnsavedChanges());
    disk.SetFull(false);
    disk.SetRoom(0);
    EXPECT_TRUE(store->Checkpoint());
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(LogBytes(), 0u) << "folded back";
    store.reset();
    disk.SetRoom(std::nullopt);
    EXPECT_EQ(PrefsStore::OpenFile(dir.path())->GetInt("Gold"), 1127);
}

// A race's coins, held: one commit at its end, with a log of a frame or two instead
// of one per coin; reads see every coin meanwhile.
TEST_F(PrefsLogTest, HeldWritesReachTheFileInOneCommitAtTheSavePoint) {
    struct Case {
        const char* name;
        bool held;
    };
    uintmax_t logBytes[2] = {};
    for (const Case& c : {Case{"one commit per coin", false}, Case{"held", true}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.path() / "prefs.sqlite3");
        fs::remove_all(Log());
        auto store = PrefsStore::OpenFile(dir.path());
        ASSERT_TRUE(store->Checkpoint());
        const uint64_t before = store->committedWrites();
        if (c.held) store->HoldWrites();
        for (int coin = 1; coin <= kCoins; ++coin) {
            ASSERT_TRUE(store->SetInt("Gold", coin));
            ASSERT_EQ(store->GetInt("Gold"), coin);
        }
        EXPECT_EQ(store->HasUnsavedChanges(), c.held);
        ASSERT_TRUE(store->Save());
        EXPECT_FALSE(store->HasUnsavedChanges());
        EXPECT_EQ(store->committedWrites() - before, c.held ? 1u : uint64_t(kCoins));
        logBytes[c.held] = LogBytes();
        EXPECT_TRUE(store->SetInt("Level", 3)) << "the save point ended holding";
        EXPECT_FALSE(store->HasUnsavedChanges());
        store.reset();
        EXPECT_EQ(PrefsStore::OpenFile(dir.path())->GetInt("Gold"), kCoins);
    }
    EXPECT_LT(logBytes[1] * 100, logBytes[0]) << logBytes[1] << " vs " << logBytes[0];
    std::cout << "log after " << kCoins << " coins: " << logBytes[0]
              << " bytes committed one by one, " << logBytes[1] << " bytes held\n";
}

TEST_F(PrefsLogTest, ClosingTheStoreSavesWhatItHolds) {
    auto store = PrefsStore::OpenFile(dir.path());
    store->HoldWrites();
    ASSERT_TRUE(store->SetInt("Gold", 77));
    store.reset();
    EXPECT_EQ(PrefsStore::OpenFile(dir.path())->GetInt("Gold"), 77);
}

}  // namespace
