// The store's file deleted, replaced, or its folder renamed while the game runs: the
// next save point notices, says so, and writes the whole session's progress into a
// new store at the same path; a file found there is moved aside, never overwritten.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestDir.h"
#include "tests/engine/services/CapturedLog.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// lose runs while the store is still open. It gets the folder the store was opened on and a
// sibling path that does not exist yet.
struct LossCase {
    const char* name;
    const char* said;  // in the error line
    std::function<void(const fs::path& data, const fs::path& outside)> lose;
};

TEST(PrefsLostFileTest, TheNextSavePointWritesTheSessionsProgressIntoANewStore) {
    const LossCase cases[] = {
        {"deleted", "deleted",
         [](const fs::path& data, const fs::path&) {
             for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"})
                 fs::remove(data / name);
         }},
        {"only the main file deleted", "deleted",
         [](const fs::path& data, const fs::path&) { fs::remove(data / "prefs.sqlite3"); }},
        {"replaced by another store", "replaced",
         [](const fs::path& data, const fs::path& outside) {
             // The other store is a temporary, so it closes at the end of this statement and its
             // log is folded into the main file before that one file is moved over the live one.
             ASSERT_TRUE(PrefsStore::OpenFile(outside)->SetInt("Gold", 5));
             fs::rename(outside / "prefs.sqlite3", data / "prefs.sqlite3");
         }},
        {"its folder renamed", "deleted",
         [](const fs::path& data, const fs::path& outside) {
             // The open file moves away with its folder, so nothing is left at the store's path
             // and the case is reported as deleted.
             fs::remove_all(outside);
             fs::rename(data, outside);
         }},
    };
    for (const LossCase& c : cases) {
        SCOPED_TRACE(c.name);
        prefs_test::TempDir root;
        const fs::path data = root.path() / "data";
        const fs::path outside = root.path() / "outside";
        log_test::CapturedLog log;
        auto store = PrefsStore::OpenFile(data);
        ASSERT_TRUE(store->SetInt("Level", 11));
        ASSERT_TRUE(store->SetString("AllUnlockSkin", "0#3"));
        c.lose(data, outside);
        // On POSIX an open file stays writable after it is unlinked or renamed, so this write
        // succeeds. Reading 1496 back at the old path further down shows that changes made after
        // the loss are carried over too.
        ASSERT_TRUE(store->SetInt("Gold", 1496)) << "still written, to the lost file";
        EXPECT_EQ(log.Errors(), 0u) << "noticed at a save point, not at every write";

        EXPECT_TRUE(store->Checkpoint());
        const std::vector<std::string> errors = log->Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.said), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("new store"), std::string::npos) << errors[0];
        EXPECT_TRUE(store->SaveFailure().empty());

        ASSERT_TRUE(store->SetInt("WingIndex", 2)) << "the new store takes later writes";
        // Closing first makes the reads below come from the file on disk, not from the session's
        // memory.
        store.reset();
        auto reopened = PrefsStore::OpenFile(data);
        EXPECT_EQ(reopened->GetInt("Level"), 11);
        EXPECT_EQ(reopened->GetInt("Gold"), 1496);
        EXPECT_EQ(reopened->GetString("AllUnlockSkin"), "0#3");
        EXPECT_EQ(reopened->GetInt("WingIndex"), 2);
        if (std::string(c.said) == "replaced") {
            int aside = 0;
            for (const auto& entry : fs::directory_iterator(data)) {
                const std::string name = entry.path().filename().string();
                // rfind at position 0 is a starts-with test. Log and shared-memory companions are
                // skipped so that aside counts stores, not files.
                if (name.rfind("prefs.sqlite3.found-", 0) != 0 || name.ends_with("-wal") ||
                    name.ends_with("-shm"))
                    continue;
                ++aside;
                // OpenFile takes a folder and opens prefs.sqlite3 inside it, so the file is copied
                // under that name. Gold must read 5, the foreign store's value, not the session's
                // 1496.
                fs::path copy = root.path() / "copy";
                fs::create_directories(copy);
                fs::copy_file(entry.path(), copy / "prefs.sqlite3");
                EXPECT_EQ(PrefsStore::OpenFile(copy)->GetInt("Gold"), 5) << "kept whole";
            }
            EXPECT_EQ(aside, 1);
        }
    }
}

TEST(PrefsLostFileTest, AnUntouchedFileIsKept) {
    prefs_test::TempDir dir;
    log_test::CapturedLog log;
    auto store = PrefsStore::OpenFile(dir.path());
    ASSERT_TRUE(store->SetInt("Gold", 3));
    const fs::path file = store->path();
    EXPECT_TRUE(store->Checkpoint());
    EXPECT_TRUE(store->Save());
    // No entry of any level is allowed here, so a mere notice about an unchanged file would fail
    // too.
    EXPECT_EQ(log->entries().size(), 0u);
    EXPECT_EQ(fs::directory_iterator(dir.path())->path().filename().string().rfind("prefs", 0), 0u);
}

}  // namespace
