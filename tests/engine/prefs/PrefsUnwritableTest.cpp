// A store whose file refuses writes (a full disk, an immutable file or folder) keeps
// the session's changes in memory, says so once, and saves them all as soon as the
// file takes writes again; a write-ahead log with a damaged header is moved aside.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/WalHeader.h"
#include "tests/engine/prefs/FaultyDisk.h"
#include "tests/engine/prefs/PrefsTestDir.h"
#include "tests/engine/services/CapturedLog.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Sets up a store whose disk can be made to refuse writes in the middle of a test. Tests save some
// progress first, then provoke the fault, so that saved values and pending changes can be told
// apart.
class PrefsUnwritableTest : public ::testing::Test {
  protected:
    fs::path File() const { return dir.path() / "prefs.sqlite3"; }
    // Saved progress, closed cleanly (the log folded into the file).
    void SaveProgress() {
        auto store = PrefsStore::OpenFile(dir.path());
        ASSERT_TRUE(store->SetInt("Gold", 218));
        ASSERT_TRUE(store->SetInt("Level", 4));
    }
    std::vector<std::string> Errors() const { return log->Texts(LogLevel::Error); }

    // Declared first: the fault outlives every store a test opens.
    prefs_test::FaultyDisk disk;
    // The folder also outlives the stores, which are locals of the tests.
    prefs_test::TempDir dir;
    log_test::CapturedLog log;
};

// What a session of play writes and expects to read back while the file refuses it.
void PlayWhileUnsaved(PrefsStore& store) {
    // The store must already hold Gold and Level, as SaveProgress leaves them, and must be
    // refusing writes. A false result means not yet on disk; the change itself is kept and the
    // reads below must see it.
    EXPECT_FALSE(store.SetInt("Gold", 300));
    EXPECT_FALSE(store.SetString("TomorrowRewardTime", "2025-01-02 12:00:00"));
    // The file still holds Level at this point, so the deletion has to be remembered as a change
    // of its own. Simply forgetting the key in memory would let the saved 4 show through again.
    EXPECT_FALSE(store.DeleteKey("Level"));
    EXPECT_FALSE(store.SetInt("Gold", 310)) << "every save point tries again";
    EXPECT_EQ(store.GetInt("Gold"), 310) << "progress is kept for the session";
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Gold", "TomorrowRewardTime"}));
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_FALSE(store.SaveFailure().empty());
}

// Call this once the store under test is closed. It opens a new one, so what it sees was really
// written, including the deletion of Level.
void ExpectAllSaved(const fs::path& dir) {
    auto reopened = PrefsStore::OpenFile(dir);
    EXPECT_EQ(reopened->GetInt("Gold"), 310);
    EXPECT_EQ(reopened->GetString("TomorrowRewardTime"), "2025-01-02 12:00:00");
    EXPECT_FALSE(reopened->HasKey("Level"));
}

TEST_F(PrefsUnwritableTest, AFullDiskKeepsProgressInMemoryAndTheNextSavePointWritesIt) {
    struct Case {
        const char* name;
        // Either kind of call must flush all that is pending, not just the key it names.
        bool (*savePoint)(PrefsStore&);
    };
    const Case cases[] = {
        {"AWrite", [](PrefsStore& store) { return store.SetInt("Gold", 310); }},
        {"ACheckpoint", [](PrefsStore& store) { return store.Checkpoint(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveProgress();
        log->Clear();
        {
            auto store = PrefsStore::OpenFile(dir.path());
            // The disk fills up only after opening, so the store has its file and the failures
            // come from the writes.
            disk.SetFull(true);
            PlayWhileUnsaved(*store);
            EXPECT_FALSE(store->Checkpoint());
            // Four refused writes and a refused checkpoint have gone before, yet there is one
            // line. It names Gold because that was the first key refused.
            ASSERT_EQ(Errors().size(), 1u) << "the first failure is reported, once";
            EXPECT_NE(Errors()[0].find("\"Gold\""), std::string::npos) << Errors()[0];
            disk.SetFull(false);
            // The write case stores 310, the value already pending, so both cases must end in the
            // same file contents.
            EXPECT_TRUE(c.savePoint(*store));
            EXPECT_FALSE(store->HasUnsavedChanges());
        }
        ExpectAllSaved(dir.path());
        EXPECT_EQ(Errors().size(), 1u);
        // The next case starts from an empty folder; otherwise this case's TomorrowRewardTime
        // would already be on disk.
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
    }
}

TEST_F(PrefsUnwritableTest, AFailedDeleteAllStaysAClearUnderLaterWrites) {
    SaveProgress();
    auto store = PrefsStore::OpenFile(dir.path());
    disk.SetFull(true);
    // SaveProgress left Gold and Level in the file. After this call Level must stay hidden,
    // although the file still has it.
    EXPECT_FALSE(store->DeleteAll());
    EXPECT_FALSE(store->SetInt("Gold", 1));
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"Gold"});
    disk.SetFull(false);
    // The clear has to be written before the later Gold. The other way round would delete Gold as
    // well, and dropping the clear would bring Level back.
    EXPECT_TRUE(store->Checkpoint());
    store.reset();
    EXPECT_EQ(PrefsStore::OpenFile(dir.path())->Keys(), std::vector<std::string>{"Gold"});
}

// Root ignores file modes; the immutable attribute holds even for root.
bool SetImmutable(const fs::path& path, bool on) {
    const std::string command =
        std::string("chattr ") + (on ? "+i" : "-i") + " '" + path.string() + "' 2>/dev/null";
    // False means that chattr is not there or was refused, for example without the needed rights
    // or on a file system without the attribute. The caller then skips.
    return std::system(command.c_str()) == 0;
}

TEST_F(PrefsUnwritableTest, AReadOnlyFileOrFolderShowsTheSavedProgressAndSavesOnceWritable) {
    // The two cases fail differently. An immutable file cannot be changed, while an immutable
    // folder lets no file be created in it, such as the log SQLite needs beside the database.
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "folder" : "file");
        SaveProgress();
        log->Clear();
        const fs::path locked = folder ? dir.path() : File();
        if (!SetImmutable(locked, true)) GTEST_SKIP() << "this file system has no immutable files";
        {
            auto store = PrefsStore::OpenFile(dir.path());
            EXPECT_EQ(store->GetInt("Gold"), 218) << "the saved progress shows";
            EXPECT_EQ(store->GetInt("Level"), 4);
            PlayWhileUnsaved(*store);
            EXPECT_EQ(Errors().size(), 1u) << (Errors().empty() ? "" : Errors()[0]);
            // The attribute must be off before the folder is emptied below, since an immutable
            // file or folder cannot be removed.
            ASSERT_TRUE(SetImmutable(locked, false));
            // One write of a value already pending is enough to save the text and the deletion
            // too.
            EXPECT_TRUE(store->SetInt("Gold", 310));
            EXPECT_FALSE(store->HasUnsavedChanges());
        }
        ExpectAllSaved(dir.path());
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
    }
}

// A copy of the store taken while it is open: the main file and its live log.
void CopyOpenStore(const fs::path& from, const fs::path& to) {
    // The store stays open until the copy is made. Closing it would fold the log into the main
    // file and leave no log to copy.
    auto store = PrefsStore::OpenFile(from);
    ASSERT_TRUE(store->SetInt("Gold", 5));
    // This puts Gold into the main file, so a copy whose log is lost still reads Gold as 5 but has
    // no Level.
    ASSERT_TRUE(store->Checkpoint());
    ASSERT_TRUE(store->SetInt("Level", 9));  // only in the log
    fs::create_directories(to);
    for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal"})
        fs::copy_file(from / name, to / name);
}

TEST_F(PrefsUnwritableTest, ALogWithADamagedHeaderIsMovedAsideNotDropped) {
    const fs::path copy = dir.path() / "copy";
    CopyOpenStore(dir.path() / "live", copy);
    const std::string log = prefs_test::ReadBytes(copy / "prefs.sqlite3-wal");
    // The header takes 32 bytes, so a longer log also holds content, here the write of Level.
    ASSERT_GT(log.size(), 32u);
    EXPECT_TRUE(WalHeaderIsSound(log));
    EXPECT_EQ(PrefsStore::OpenFile(copy)->GetInt("Level"), 9) << "a sound log is read";
    EXPECT_TRUE(Errors().empty());

    // Opening the first copy may have changed its files, so the damaged case starts from a fresh
    // one.
    fs::remove_all(copy);
    CopyOpenStore(dir.path() / "live2", copy);
    std::string damaged = prefs_test::ReadBytes(copy / "prefs.sqlite3-wal");
    damaged[17] ^= 0x40;  // a salt byte: the header checksum no longer matches
    prefs_test::WriteBytes(copy / "prefs.sqlite3-wal", damaged);
    auto store = PrefsStore::OpenFile(copy);
    EXPECT_EQ(store->GetInt("Gold"), 5) << "the main file is kept";
    EXPECT_FALSE(store->HasKey("Level"));
    ASSERT_EQ(Errors().size(), 1u);
    std::vector<fs::path> moved;
    for (const auto& entry : fs::directory_iterator(copy))
        if (entry.path().filename().string().rfind("prefs.sqlite3-wal.damaged-", 0) == 0)
            moved.push_back(entry.path());
    ASSERT_EQ(moved.size(), 1u);
    // The log is kept byte for byte, damage included, so nothing in it is lost by moving it.
    EXPECT_EQ(prefs_test::ReadBytes(moved[0]), damaged);
    EXPECT_NE(Errors()[0].find(moved[0].string()), std::string::npos) << Errors()[0];
}

// A copy kept elsewhere failing (the web's IndexedDB) is told as the store's own
// failures are: the first of either kind is the one the player hears of, in one line.
TEST_F(PrefsUnwritableTest, TheFirstFailureOfTheStoreOrOfItsCopyIsTheOneTold) {
    {
        auto store = PrefsStore::OpenFile(dir.path());
        store->NoteCopyFailure("the copy refused");
        disk.SetFull(true);
        EXPECT_FALSE(store->SetInt("Gold", 5));
        EXPECT_EQ(store->SaveFailure(), "the copy refused");
    }
    // The second store must open on a working disk, so that its first failure is the write that
    // follows.
    disk.SetFull(false);
    {
        auto store = PrefsStore::OpenFile(dir.path());
        disk.SetFull(true);
        EXPECT_FALSE(store->SetInt("Gold", 6));
        const std::string own = store->SaveFailure();
        store->NoteCopyFailure("the copy refused");
        EXPECT_EQ(store->SaveFailure(), own);
    }
    // One line for each of the two stores: the first tells of the copy, the second of the store's
    // own write, and the later failure adds nothing.
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_NE(Errors()[0].find("the copy refused"), std::string::npos) << Errors()[0];
    EXPECT_EQ(Errors()[1].find("the copy refused"), std::string::npos) << Errors()[1];
}

TEST(WalHeaderTest, EveryFieldAndTheChecksumAreChecked) {
    prefs_test::TempDir dir;
    CopyOpenStore(dir.path() / "live", dir.path() / "copy");
    const std::string sound = prefs_test::ReadBytes(dir.path() / "copy" / "prefs.sqlite3-wal");
    ASSERT_TRUE(WalHeaderIsSound(sound));
    struct Case {
        const char* name;
        size_t byte;  // flipped
    };
    // Each byte lies in a different field of the header, or in a part of one with its own meaning.
    // Flipping the lowest bit of byte 3 turns the magic number into the other valid one, which
    // declares the opposite byte order for checksums, so there only the checksum can give the
    // change away.
    for (const Case c : {Case{"magic", 0}, Case{"checksum order", 3}, Case{"version", 6},
                         Case{"page size", 10}, Case{"checkpoint sequence", 13}, Case{"salt", 20},
                         Case{"first checksum", 25}, Case{"second", 31}}) {
        std::string header = sound.substr(0, 32);
        header[c.byte] ^= 0x01;
        EXPECT_FALSE(WalHeaderIsSound(header)) << c.name;
    }
    // One byte short of a whole header, and then nothing at all: both must be refused without
    // reading past the end.
    EXPECT_FALSE(WalHeaderIsSound(sound.substr(0, 31)));
    EXPECT_FALSE(WalHeaderIsSound(""));
}

}  // namespace
