/*
 * Checks what callers of the preferences store rely on: typed values read back exactly, defaults
 * for missing or mistyped keys, key order, and the count of committed writes. The parameterised
 * tests run once on a store in memory and once on one in a file, so both kinds must behave alike.
 * The file-only tests then cover reopening, a locked database, an empty file and a folder that
 * cannot be created. Each test has its own folder and captured log, and often ends by checking
 * that the log holds just the errors it provoked.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestDir.h"
#include "tests/engine/services/CapturedLog.h"

using namespace engine;

namespace {

enum class Backing { Memory, File };

class PrefsStoreTest : public ::testing::TestWithParam<Backing> {
  protected:
    void SetUp() override { store = Open(); }

    // dir exists for the memory backing too, but only the file backing puts anything in it.
    std::shared_ptr<PrefsStore> Open() {
        return GetParam() == Backing::Memory ? PrefsStore::OpenInMemory()
                                             : PrefsStore::OpenFile(dir.path());
    }

    // Members are destroyed in reverse order, so the store closes before the log capture ends and
    // before its folder goes away. Keep store last.
    prefs_test::TempDir dir;
    log_test::CapturedLog log;
    std::shared_ptr<PrefsStore> store;
};

// Keys and texts that would break a store that built SQL from strings or treated
// them as C strings.
const std::vector<std::string> kAwkwardTexts = {
    "",
    "plain",
    "it's",
    "\"double\"",
    "x'); DROP TABLE prefs; --",
    "%_*?[]",
    "金币 总数",
    std::string("nul\0inside", 10),
    std::string(100000, 'k'),
};

TEST_P(PrefsStoreTest, IntsRoundTripAtTheir32BitLimits) {
    const std::vector<int32_t> values = {0, 1, -1, 12345, INT32_MAX, INT32_MIN};
    for (std::size_t i = 0; i < values.size(); ++i) {
        ASSERT_TRUE(store->SetInt("int" + std::to_string(i), values[i]));
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The default 77 is none of the stored values, so a lost key cannot pass as a correct
        // read, as it could for the stored 0 with a default of 0.
        EXPECT_EQ(store->GetInt("int" + std::to_string(i), 77), values[i]);
    }
    EXPECT_TRUE(log->entries().empty());
}

TEST_P(PrefsStoreTest, AwkwardKeysAndTextsStayData) {
    for (const std::string& key : kAwkwardTexts) {
        // Only the first 40 characters go into the trace, since one key is 100000 characters long.
        SCOPED_TRACE(key.substr(0, 40));
        ASSERT_TRUE(store->SetString(key, key + "|value"));
        // Each text gives two keys, itself and itself with a suffix, so both kinds are stored
        // under awkward names. All are written before any is read, so a key that overwrote another
        // would show in the second loop.
        ASSERT_TRUE(store->SetInt(key + "#n", int32_t(key.size())));
    }
    for (const std::string& key : kAwkwardTexts) {
        SCOPED_TRACE(key.substr(0, 40));
        EXPECT_EQ(store->GetString(key), key + "|value");
        EXPECT_EQ(store->GetInt(key + "#n"), int32_t(key.size()));
    }
    // Nine texts with two keys each make 18. Keys cut or merged on the way in would lower the
    // count.
    EXPECT_EQ(store->Keys().size(), 2 * kAwkwardTexts.size());
    // An empty view with no characters behind it is still an empty text, not NULL.
    ASSERT_TRUE(store->SetString("nothing", std::string_view{}));
    EXPECT_EQ(store->Get("nothing"), PrefValue(std::string()));
    // The empty key already holds the text "|value" from the loop above; this replaces it with an
    // int.
    ASSERT_TRUE(store->SetInt(std::string_view{}, 5));
    EXPECT_EQ(store->GetInt(""), 5);
    // A pattern-looking key matches only itself.
    EXPECT_FALSE(store->HasKey("%"));
    // "nul" is what the ten-character key would become if it were cut at its embedded zero byte.
    EXPECT_FALSE(store->HasKey("nul"));
}

TEST_P(PrefsStoreTest, ReadingTheOtherKindOrAMissingKeyGivesTheDefault) {
    ASSERT_TRUE(store->SetInt("coins", 250));
    // The text looks like a number on purpose: GetInt must go by the stored kind and not convert
    // it to 42.
    ASSERT_TRUE(store->SetString("name", "42"));
    EXPECT_EQ(store->GetString("coins", "none"), "none");
    EXPECT_EQ(store->GetInt("name", -5), -5);
    EXPECT_EQ(store->GetInt("missing", 9), 9);
    EXPECT_EQ(store->GetString("missing", "dflt"), "dflt");
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->Get("coins"), PrefValue(int32_t{250}));
    EXPECT_EQ(store->Get("name"), PrefValue(std::string("42")));
    EXPECT_FALSE(store->Get("missing"));

    // Each misread key is named once, however often it is read.
    EXPECT_EQ(store->GetInt("name", -5), -5);
    EXPECT_EQ(store->GetString("coins", "none"), "none");
    // The errors come in the order of the first misreads above: coins was read as a text before
    // name was read as an int. The reads of the missing key add none.
    const std::vector<std::string> errors = log->Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("\"coins\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("\"name\""), std::string::npos) << errors[1];
}

TEST_P(PrefsStoreTest, WritingAKeyAgainReplacesValueAndKind) {
    ASSERT_TRUE(store->SetInt("level", 3));
    ASSERT_TRUE(store->SetString("level", "three"));
    // The earlier 3 must be gone, not hidden behind the text: a key has one value of one kind.
    EXPECT_EQ(store->GetInt("level", -1), -1);
    EXPECT_EQ(store->GetString("level"), "three");
    ASSERT_TRUE(store->SetInt("level", 4));
    EXPECT_EQ(store->GetInt("level"), 4);
    EXPECT_EQ(store->GetString("level", "x"), "x");
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"level"});
}

TEST_P(PrefsStoreTest, DeleteKeyDeleteAllAndKeysInByteOrder) {
    for (const char* key : {"b", "a", "B", "c"}) ASSERT_TRUE(store->SetInt(key, 1));
    // Byte order puts upper case first: B is 0x42 and a is 0x61. An order that ignored case would
    // give a different list.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"B", "a", "b", "c"}));
    ASSERT_TRUE(store->DeleteKey("a"));
    // Deleting a key that is not there counts as success, so callers need not check first.
    ASSERT_TRUE(store->DeleteKey("not there"));
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"B", "b", "c"}));
    ASSERT_TRUE(store->DeleteAll());
    EXPECT_TRUE(store->Keys().empty());
    ASSERT_TRUE(store->SetInt("a", 2));  // still usable afterwards
    EXPECT_EQ(store->GetInt("a"), 2);
}

TEST_P(PrefsStoreTest, CommittedWritesCountEachWriteAndNoRead) {
    const std::vector<std::pair<const char*, std::function<bool(PrefsStore&)>>> writes = {
        {"SetInt", [](PrefsStore& s) { return s.SetInt("a", 1); }},
        {"SetString", [](PrefsStore& s) { return s.SetString("b", "two"); }},
        {"DeleteKey", [](PrefsStore& s) { return s.DeleteKey("a"); }},
        {"DeleteAll", [](PrefsStore& s) { return s.DeleteAll(); }},
    };
    // Counting starts from the current value, so the test does not depend on whether opening a
    // store commits anything.
    uint64_t expected = store->committedWrites();
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(write(*store));
        // The rise is exactly one per call, also for DeleteAll, however many keys it removes.
        EXPECT_EQ(store->committedWrites(), ++expected);
        store->GetInt("a");
        store->Keys();
        EXPECT_EQ(store->committedWrites(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Backings, PrefsStoreTest,
                         ::testing::Values(Backing::Memory, Backing::File), [](const auto& info) {
                             // The returned text becomes part of the test's name, so it may hold
                             // only letters, digits and underscores.
                             return info.param == Backing::Memory ? "Memory" : "File";
                         });

class PrefsFileTest : public ::testing::Test {
  protected:
    prefs_test::TempDir dir;
    log_test::CapturedLog log;
};

TEST_F(PrefsFileTest, ValuesSurviveReopeningAndTheFileUsesWal) {
    // Neither folder exists yet, so OpenFile has to create both levels.
    const auto nested = dir.path() / "a" / "b";
    {
        auto store = PrefsStore::OpenFile(nested);
        EXPECT_EQ(store->path(), nested / "prefs.sqlite3");
        ASSERT_TRUE(store->SetInt("coins", 120));
        ASSERT_TRUE(store->SetString("skin", "红色"));
        ASSERT_TRUE(store->SetInt("gone", 1));
        ASSERT_TRUE(store->DeleteKey("gone"));
        // While open, the journal is a WAL beside the database.
        EXPECT_TRUE(std::filesystem::exists(nested / "prefs.sqlite3-wal"));
    }
    // The block above has closed the first store, so these values can only come from the file.
    auto reopened = PrefsStore::OpenFile(nested);
    EXPECT_EQ(reopened->GetInt("coins"), 120);
    EXPECT_EQ(reopened->GetString("skin"), "红色");
    EXPECT_FALSE(reopened->HasKey("gone"));
    EXPECT_TRUE(log->entries().empty());
}

TEST_F(PrefsFileTest, ARefusedWriteIsNotCountedAsCommitted) {
    auto store = PrefsStore::OpenFile(dir.path());
    ASSERT_TRUE(store->SetInt("a", 1));
    const uint64_t before = store->committedWrites();
    // Another connection holding the write lock makes the store's write time out.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
    // In WAL mode this takes the single write lock, and it stays held until the rollback. The
    // store's write therefore has to give up and return false.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store->SetInt("a", 2));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store->committedWrites(), before);
    EXPECT_EQ(log.Errors(), 1u);
}

TEST_F(PrefsFileTest, AnEmptyFileIsANewDatabaseNotDamage) {
    prefs_test::WriteBytes(dir.path() / "prefs.sqlite3", "");
    auto store = PrefsStore::OpenFile(dir.path());
    ASSERT_TRUE(store->SetInt("a", 1));
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_TRUE(log->entries().empty());
    // The count is taken while the store is open, because the log and shared-memory files are
    // there only then. A fifth entry would mean that the empty file had been moved aside as
    // damaged.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}),
              4);  // db, wal, shm, the folder's lock
}

TEST_F(PrefsFileTest, AnUncreatableDirectoryFallsBackToMemoryWithOneError) {
    // A plain file stands where a parent folder is needed, so creating sub fails even for root,
    // whom file modes would not stop.
    prefs_test::WriteBytes(dir.path() / "file", "not a directory");
    auto store = PrefsStore::OpenFile(dir.path() / "file" / "sub");
    // An empty path tells callers that the store has no file behind it.
    EXPECT_TRUE(store->path().empty());
    ASSERT_TRUE(store->SetInt("a", 5));
    EXPECT_EQ(store->GetInt("a"), 5);
    ASSERT_EQ(log.Errors(), 1u);
    EXPECT_NE(log->Texts(LogLevel::Error)[0].find("file/sub"), std::string::npos);
}

}  // namespace
