/*
 * Damages a preferences file in various ways behind the store's back, then opens it through
 * PrefsStore and checks what became of the file, the log and the values. A file that can't be used
 * as a whole must be kept under a new name with its bytes unchanged, reported in one error line
 * and replaced by an empty working store. A single unreadable row must cost only that row, with
 * the file left where it is. Stores are closed before a test edits the file directly, and the log
 * is cleared where a test counts the lines of one particular opening.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestDir.h"
#include "tests/engine/services/CapturedLog.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PrefsDamageTest : public ::testing::Test {
  protected:
    fs::path File() const { return dir.path() / "prefs.sqlite3"; }
    // Lists one path per damaged database: the -wal and -shm files that may travel with it are
    // left out, so the size is the number of databases moved. Sorted because directory iteration
    // has no fixed order.
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("prefs.sqlite3.damaged-", 0) == 0 && name.find("-wal") == name.npos &&
                name.find("-shm") == name.npos) {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    prefs_test::TempDir dir;
    log_test::CapturedLog log;
};

// A store with enough rows to span several database pages, closed cleanly.
void FillStore(const fs::path& dir) {
    // 300 values of 200 bytes make 60,000 bytes, more than fourteen pages of 4096, so the page
    // damaged later exists. The store closes on return, before the raw file is edited.
    auto store = PrefsStore::OpenFile(dir);
    for (int i = 0; i < 300; ++i)
        store->SetString("key" + std::to_string(i), std::string(200, 'v'));
}

// Pages count from zero and are taken as 4096 bytes: page 2 covers bytes 8192 to 12287. The
// database header on page 0 stays intact, so the damage lies deeper than a look at the header can
// tell.
void OverwritePage(const fs::path& file, std::size_t page) {
    std::string bytes = prefs_test::ReadBytes(file);
    ASSERT_GT(bytes.size(), (page + 1) * 4096);
    for (std::size_t i = page * 4096; i < (page + 1) * 4096; ++i) bytes[i] = char(0xA5 ^ i);
    prefs_test::WriteBytes(file, bytes);
}

// Leaves a valid SQLite file whose prefs table has a single column: what is wrong is the schema,
// not the bytes.
void CreateForeignTable(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (x); INSERT INTO prefs VALUES (1)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

struct DamageCase {
    const char* name;
    // Runs on an emptied directory and must leave a file at `file`; `dir` serves the case that
    // first needs a real store.
    std::function<void(const fs::path& dir, const fs::path& file)> damage;
};

TEST_F(PrefsDamageTest, DamagedFileIsMovedAsideReportedOnceAndReplaced) {
    const std::vector<DamageCase> cases = {
        {"garbage bytes",
         [](const fs::path&, const fs::path& file) {
             std::string bytes;
             for (int i = 0; i < 10000; ++i) bytes += char((i * 7919) % 251);
             prefs_test::WriteBytes(file, bytes);
         }},
        {"a text file",
         [](const fs::path&, const fs::path& file) {
             prefs_test::WriteBytes(file, "coins=100\nlevel=3\n");
         }},
        {"database header over garbage",
         [](const fs::path&, const fs::path& file) {
             // The explicit length 16 keeps the closing NUL, which is part of SQLite's header
             // string and would be lost in a conversion from a plain C string.
             prefs_test::WriteBytes(
                 file, std::string("SQLite format 3\0", 16) + std::string(8192, '\x7f'));
         }},
        {"a corrupted page",
         [](const fs::path& dir, const fs::path& file) {
             FillStore(dir);
             OverwritePage(file, 2);
         }},
        {"a table of another shape",
         [](const fs::path&, const fs::path& file) { CreateForeignTable(file); }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case moved aside, so that the count of one below belongs to
        // this case alone.
        for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove(entry.path());
        c.damage(dir.path(), File());
        const std::string damagedBytes = prefs_test::ReadBytes(File());
        // Building the damage may itself open a store; clearing now means the single entry
        // expected below comes from the opening under test.
        log->Clear();

        auto store = PrefsStore::OpenFile(dir.path());

        const std::vector<fs::path> moved = MovedAside();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_TRUE(prefs_test::ReadBytes(moved[0]) == damagedBytes) << "moved file was changed";
        ASSERT_EQ(log->entries().size(), 1u);
        EXPECT_EQ(log->entries()[0].level, LogLevel::Error);
        // The error line has to name the moved file, so that a reader of the log can find it.
        EXPECT_NE(log->entries()[0].text.find(moved[0].filename().string()), std::string::npos);
        EXPECT_EQ(store->path(), File());
        EXPECT_TRUE(store->Keys().empty());
        ASSERT_TRUE(store->SetInt("coins", 7));
        store.reset();
        // The fresh store is a sound file: reopening it finds the value, reports nothing.
        log->Clear();
        EXPECT_EQ(PrefsStore::OpenFile(dir.path())->GetInt("coins"), 7);
        EXPECT_TRUE(log->entries().empty());
        EXPECT_EQ(MovedAside().size(), 1u);
    }
}

TEST_F(PrefsDamageTest, ASecondDamagedFileNeverReplacesTheFirst) {
    prefs_test::WriteBytes(File(), "first damaged file");
    PrefsStore::OpenFile(dir.path());
    // Removes the fresh store that took the first file's place. Both openings can fall within one
    // second, and so get the same time stamp, which is when a name clash would threaten the first
    // file.
    fs::remove(File());
    prefs_test::WriteBytes(File(), "second damaged file");
    PrefsStore::OpenFile(dir.path());

    const std::vector<fs::path> moved = MovedAside();
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents = {prefs_test::ReadBytes(moved[0]),
                                         prefs_test::ReadBytes(moved[1])};
    // Compares the contents as a set, without relying on which name sorts first.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damaged file", "second damaged file"}));
    for (const fs::path& path : moved) {
        // prefs.sqlite3.damaged-YYYYMMDD-HHMMSS, with "-N" only to avoid a clash.
        const std::string stamp = path.filename().string().substr(22);
        EXPECT_TRUE(stamp.size() == 15 || stamp.substr(15, 1) == "-") << stamp;
        EXPECT_EQ(stamp[8], '-') << stamp;
    }
    EXPECT_EQ(log.Errors(), 2u);
}

// SQLite finds a journal by the database's name plus "-wal", so the journal must take the new name
// too; left behind, it would lie beside the fresh store as if it were its own.
TEST_F(PrefsDamageTest, TheDamagedFilesJournalTravelsWithIt) {
    prefs_test::WriteBytes(File(), "not a database");
    prefs_test::WriteBytes(dir.path() / "prefs.sqlite3-wal", "its journal");
    PrefsStore::OpenFile(dir.path());
    const std::vector<fs::path> moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(prefs_test::ReadBytes(moved[0].string() + "-wal"), "its journal");
}

// Rows only a hand edit can store (past the table's CHECK, or wider than 32 bits): the
// one row reads as absent with one error line naming its key, and the rest of the
// store stays, in this launch and the next.
TEST_F(PrefsDamageTest, AHandEditedRowIsSkippedWithOneErrorLineAndTheRestStays) {
    struct Case {
        const char* name;
        const char* insert;
    };
    // The second value is the kind, the third the integer. 4294967296 is 2^32, which cut to 32
    // bits would read as 0; -2147483649 is one below the smallest 32-bit integer and would wrap to
    // 2147483647.
    const Case cases[] = {
        {"a kind we do not know", "INSERT INTO prefs VALUES ('Odd', 7, 1, 'x')"},
        {"a negative kind", "INSERT INTO prefs VALUES ('Odd', -1, 1, NULL)"},
        {"an integer past 32 bits", "INSERT INTO prefs VALUES ('Odd', 0, 4294967296, NULL)"},
        {"a negative past 32 bits", "INSERT INTO prefs VALUES ('Odd', 0, -2147483649, NULL)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
        // Also creates the table the raw insert needs; the temporary store closes at the end of
        // this statement.
        ASSERT_TRUE(PrefsStore::OpenFile(dir.path())->SetInt("Gold", 1496));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        // Without this the table's CHECK could refuse the insert. The setting holds for this
        // connection only, not for the stores opened later.
        EXPECT_EQ(
            sqlite3_exec(db, "PRAGMA ignore_check_constraints = 1", nullptr, nullptr, nullptr),
            SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, c.insert, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        // The second launch must report the row again: the first neither deletes nor repairs it.
        for (int launch = 0; launch < 2; ++launch) {
            log->Clear();
            auto store = PrefsStore::OpenFile(dir.path());
            EXPECT_EQ(store->GetInt("Gold"), 1496) << "launch " << launch;
            EXPECT_EQ(store->GetInt("Odd", -1), -1);
            EXPECT_EQ(store->GetInt("Odd", -1), -1) << "read again";
            EXPECT_EQ(store->Keys().front(), "Gold");
            // Gathered after both reads, so a repeated read that logged again would make the count
            // two.
            const std::vector<std::string> errors = log->Texts(LogLevel::Error);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("\"Odd\""), std::string::npos) << errors[0];
        }
        EXPECT_TRUE(MovedAside().empty());
        auto store = PrefsStore::OpenFile(dir.path());
        ASSERT_TRUE(store->SetInt("Odd", 3)) << "a write replaces the row";
        EXPECT_EQ(store->GetInt("Odd"), 3);
    }
}

}  // namespace
