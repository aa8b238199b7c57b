#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <span>

#include "engine/prefs/WalHeader.h"
#include "engine/services/Clock.h"
#include "engine/services/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kIntKind = 0;
constexpr int kTextKind = 1;
constexpr int kBusyTimeoutMs = 500;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1)),"
    " int_value INTEGER,"
    " text_value TEXT"
    ") WITHOUT ROWID";

// A prepared statement kept for the life of the connection.
class Statement {
  public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    int Prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// One use of a statement: resets it at scope exit, so no read transaction stays open
// between calls (an open one would hold back WAL checkpoints).
class StatementUse {
  public:
    explicit StatementUse(const Statement& statement) : stmt_(statement.get()) {}
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    ~StatementUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

    void BindText(int index, std::string_view text) {
        // A null pointer would bind SQL NULL; an empty key or value is still text.
        sqlite3_bind_text64(stmt_, index, text.empty() ? "" : text.data(), text.size(),
                            SQLITE_STATIC, SQLITE_UTF8);
    }
    void BindInt(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
    int Step() { return sqlite3_step(stmt_); }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_;
};

enum class Failure { None, Damaged, Unavailable };
enum class Access { ReadWrite, ReadOnly, Immutable };

// Damage is what a readable file with the wrong contents gives; anything else
// (permissions, locks, I/O, a full disk) says nothing about the file itself.
bool MeansDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // at open: a table of another shape
            return true;
        default:
            return false;
    }
}

// What the quick check says of a row of a kind we do not know, which hand edits alone
// can store: the row is skipped, not the file.
bool IsUnknownKindRow(const std::string& check) {
    return check == "CHECK constraint failed in prefs";
}

// Runs a statement to the end, collecting the first column of each row.
int Run(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
    Statement statement;
    if (const int rc = statement.Prepare(db, sql); rc != SQLITE_OK) return rc;
    StatementUse use(statement);
    int rc;
    while ((rc = use.Step()) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
        if (rows) rows->push_back(text ? text : "");
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A file URI for a read-only open. Immutable also skips the WAL's shared memory and
// locks, which a read-only folder cannot hold: the last resort for reading one.
std::string ReadOnlyUri(const std::string& path, Access access) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(c >> 4) & 0xf];
            uri += kHex[c & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + (access == Access::Immutable ? "?immutable=1" : "?mode=ro");
}

// Owns the connection handle. Declared before the statements that use it, so it is
// closed after they are finalized.
class Database {
  public:
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() { sqlite3_close(db_); }

    int Open(const std::string& target, Access access) {
        const int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                      : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        const std::string name = access == Access::ReadWrite ? target : ReadOnlyUri(target, access);
        const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
        if (db_) sqlite3_extended_result_codes(db_, 1);
        return rc;
    }
    sqlite3* get() const { return db_; }
    std::string LastError() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

  private:
    sqlite3* db_ = nullptr;
};

std::string Quoted(const fs::path& path) {
    std::string quoted(1, '"');
    quoted.append(path.string()).push_back('"');
    return quoted;
}

constexpr const char* kDatabaseCompanions[] = {"-wal", "-shm"};

// Renames the file (and its companions, under the matching names SQLite looks for)
// to "<name>.<why>-YYYYMMDD-HHMMSS", adding "-2", "-3"… when that name is taken.
// Returns the new name, or empty with `error` set.
fs::path MoveAside(const fs::path& file, std::span<const char* const> companions,
                   std::string& error, std::string_view why = "damaged") {
    const std::string stem = file.string() + "." + std::string(why) + "-" +
                             Clock::SystemNow().ToString("yyyyMMdd-HHmmss");
    auto taken = [companions](const std::string& name) {
        std::error_code ec;
        bool any = fs::exists(name, ec);
        for (const char* companion : companions) any = any || fs::exists(name + companion, ec);
        return any;
    };
    std::string target = stem;
    for (int n = 2; taken(target); ++n) target = stem + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (const char* companion : companions) {
        const fs::path from = file.string() + companion;
        if (fs::exists(from, ec)) fs::rename(from, target + companion, ec);
    }
    return target;
}

}  // namespace

struct PrefsStore::Connection {
    Database db;
    Statement select, upsert, remove, removeAll, keys;
    bool readOnly = false;  // SQLite also opens a file it may not write this way
};

namespace {

void ReportUnknownKinds(sqlite3* db) {
    std::vector<std::string> rows;
    Run(db,
        "SELECT '\"' || key || '\" holds a value of unknown kind ' || kind ||"
        " '; it is skipped' FROM prefs WHERE kind NOT IN (0, 1) ORDER BY key",
        &rows);
    for (const std::string& row : rows) Debug::LogError("PlayerPrefs: " + row);
}

struct Opened {
    std::unique_ptr<PrefsStore::Connection> connection;
    Failure failure = Failure::None;
    std::string reason;
};

Opened Fail(int code, std::string reason) {
    return {nullptr, MeansDamage(code) ? Failure::Damaged : Failure::Unavailable,
            std::move(reason)};
}

Opened OpenChecked(const std::string& target, Access access) {
    auto c = std::make_unique<PrefsStore::Connection>();
    if (const int rc = c->db.Open(target, access); rc != SQLITE_OK) {
        // Opening reads nothing yet, so a failure here is never about the contents.
        return {nullptr, Failure::Unavailable, c->db.LastError()};
    }
    sqlite3* db = c->db.get();
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Until the file has passed every check, nothing may change it: no journal mode
    // switch, and no checkpoint at close that would fold (or delete) its WAL.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::vector<std::string> check;
    if (const int rc = Run(db, "PRAGMA quick_check", &check); rc != SQLITE_OK) {
        return Fail(rc, c->db.LastError());
    }
    const bool sound =
        check == std::vector<std::string>{"ok"} ||
        (!check.empty() && std::all_of(check.begin(), check.end(), IsUnknownKindRow));
    if (!sound) {
        return {nullptr, Failure::Damaged, "quick check: " + (check.empty() ? "" : check[0])};
    }
    c->readOnly = access != Access::ReadWrite || sqlite3_db_readonly(db, "main") == 1;
    // Creates the table only in a new file; an existing one keeps its shape, and the
    // statements below fail to prepare if that shape is not ours.
    if (!c->readOnly) {
        if (const int rc = Run(db, kSchema); rc != SQLITE_OK) return Fail(rc, c->db.LastError());
    }
    const std::pair<Statement*, const char*> statements[] = {
        {&c->select,
         "SELECT kind, int_value, text_value FROM prefs WHERE key = ?1 AND kind IN (0, 1)"},
        {&c->upsert,
         "INSERT OR REPLACE INTO prefs (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)"},
        {&c->remove, "DELETE FROM prefs WHERE key = ?1"},
        {&c->removeAll, "DELETE FROM prefs"},
        {&c->keys, "SELECT key FROM prefs WHERE kind IN (0, 1) ORDER BY key"},
    };
    for (const auto& [statement, sql] : statements) {
        if (const int rc = statement->Prepare(db, sql); rc != SQLITE_OK) {
            return Fail(rc, c->db.LastError());
        }
    }
    // The log is folded into the file at the game's menus (Checkpoint), never by a
    // write that happens to fill it mid-race.
    for (const char* setup : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL",
                              "PRAGMA wal_autocheckpoint = 0"}) {
        if (c->readOnly) break;
        if (const int rc = Run(db, setup); rc != SQLITE_OK) return Fail(rc, c->db.LastError());
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (check.front() != "ok") ReportUnknownKinds(db);
    return {std::move(c), Failure::None, {}};
}

// Opens and checks a database, readies the table and prepares every statement. A
// read-only open changes nothing and, since it cannot start afresh, never reports
// damage.
Opened OpenConnection(const std::string& target, Access access = Access::ReadWrite) {
    Opened opened = OpenChecked(target, access);
    if (access != Access::ReadWrite && opened.failure == Failure::Damaged)
        opened.failure = Failure::Unavailable;
    return opened;
}

// A file that cannot be written may still be read: the saved progress is shown.
Opened OpenReadOnly(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return {nullptr, Failure::Unavailable, "no file"};
    Opened opened = OpenConnection(file.string(), Access::ReadOnly);
    return opened.connection ? std::move(opened) : OpenConnection(file.string(), Access::Immutable);
}

// SQLite takes a log whose header fails its check for an empty one and overwrites
// it, losing whatever it held; like a damaged store, it is moved aside instead. When
// the main file is damaged too, the log stays to travel with it.
void MoveAsideDamagedLog(const fs::path& file) {
    const fs::path log = file.string() + "-wal";
    std::error_code ec;
    if (!fs::is_regular_file(log, ec) || fs::file_size(log, ec) == 0 || ec) return;
    char header[32];
    std::ifstream in(log, std::ios::binary);
    in.read(header, sizeof header);
    if (WalHeaderIsSound(std::string_view(header, static_cast<std::size_t>(in.gcount())))) return;
    in.close();
    // Immutable reads the main file alone, leaving the log untouched.
    if (!OpenConnection(file.string(), Access::Immutable).connection) return;
    std::string error;
    const fs::path moved = MoveAside(log, {}, error);
    Debug::LogEngineError("PlayerPrefs: the write-ahead log " + Quoted(log) +
                          " fails its header check; " +
                          (moved.empty() ? "it could not be moved aside (" + error + ")"
                                         : "moved aside to " + Quoted(moved)));
}

}  // namespace

PrefsStore::PrefsStore(std::unique_ptr<Connection> connection, fs::path path)
    : connection_(std::move(connection)), path_(std::move(path)) {}

PrefsStore::~PrefsStore() {
    // Closing is a save point too: a race's held writes are not dropped with the store.
    if (holding_) SaveUnsaved();
}

std::unique_ptr<PrefsStore::Connection> PrefsStore::MemoryConnection() {
    Opened opened = OpenConnection(":memory:");
    if (!opened.connection) {
        // Only exhausted memory stops an in-memory database; nothing can carry on.
        Debug::LogEngineError("PlayerPrefs: cannot start an in-memory store: " + opened.reason);
        std::abort();
    }
    return std::move(opened.connection);
}

std::shared_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    return std::shared_ptr<PrefsStore>(new PrefsStore(MemoryConnection(), {}));
}

std::shared_ptr<PrefsStore> PrefsStore::StandIn(const std::string& reason) {
    std::shared_ptr<PrefsStore> store = OpenInMemory();
    store->standIn_ = true;
    store->saveFailure_ = reason;
    Debug::LogEngineError("PlayerPrefs: " + reason + "; progress will not be saved this session");
    return store;
}

std::shared_ptr<PrefsStore> PrefsStore::OpenFile(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return StandIn("cannot create " + Quoted(dir) + " (" + ec.message() + ")");
    FolderLock::Attempt lock = FolderLock::Take(dir);
    if (lock.outcome == FolderLock::Outcome::HeldElsewhere) return OpenLockedOut(dir);
    std::shared_ptr<PrefsStore> store = OpenUnlocked(dir / kFileName);
    store->lock_ = std::move(lock.lock);
    return store;
}

std::shared_ptr<PrefsStore> PrefsStore::OpenLockedOut(const fs::path& dir) {
    const std::string why = "another copy of the game is using " + Quoted(dir) +
                            "; this one shows the saved progress read-only and saves nothing";
    Opened opened = OpenReadOnly(dir / kFileName);
    if (!opened.connection) return StandIn(why);
    std::shared_ptr<PrefsStore> store(
        new PrefsStore(std::move(opened.connection), dir / kFileName));
    store->lockedOut_ = true;
    store->saveFailure_ = why;
    Debug::LogEngineError("PlayerPrefs: " + why);
    return store;
}

std::shared_ptr<PrefsStore> PrefsStore::OpenUnlocked(const fs::path& file) {
    MoveAsideDamagedLog(file);
    Opened opened = OpenConnection(file.string());
    std::string unwritable;
    if (opened.failure == Failure::Damaged) {
        std::string error;
        const fs::path moved = MoveAside(file, kDatabaseCompanions, error);
        if (moved.empty()) {
            return StandIn(Quoted(file) + " is damaged (" + opened.reason +
                           ") and could not be moved aside (" + error + ")");
        }
        const std::string damage = opened.reason;
        opened = OpenConnection(file.string());
        if (!opened.connection) {
            return StandIn(Quoted(file) + " was damaged (" + damage + "), moved aside to " +
                           Quoted(moved) + ", but a fresh store could not be started (" +
                           opened.reason + ")");
        }
        Debug::LogEngineError("PlayerPrefs: " + Quoted(file) + " was damaged (" + damage +
                              "); moved aside to " + Quoted(moved) + " and started a fresh store");
    } else if (!opened.connection) {
        unwritable = "cannot open " + Quoted(file) + " for writing (" + opened.reason + ")";
        opened = OpenReadOnly(file);
        if (!opened.connection) return StandIn(unwritable);
    } else if (opened.connection->readOnly) {
        unwritable = "cannot write " + Quoted(file) + " (the file is read-only)";
    }
    std::shared_ptr<PrefsStore> store(new PrefsStore(std::move(opened.connection), file));
    store->NoteIdentity();
    if (!unwritable.empty()) {
        store->saveFailure_ = unwritable;
        Debug::LogEngineError("PlayerPrefs: " + unwritable +
                              "; showing the saved progress, changes are kept for this session");
    }
    return store;
}

std::optional<PrefValue> PrefsStore::Get(std::string_view key) const {
    if (unsaved_.Decides(key)) return unsaved_.Value(key);
    StatementUse use(connection_->select);
    use.BindText(1, key);
    const int rc = use.Step();
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        Debug::LogEngineError("PlayerPrefs: cannot read \"" + std::string(key) +
                              "\": " + connection_->db.LastError());
        return std::nullopt;
    }
    sqlite3_stmt* row = use.get();
    if (sqlite3_column_int(row, 0) == kIntKind) {
        const int64_t value = sqlite3_column_int64(row, 1);
        // Only an outside edit can store a wider number; it is not one of ours.
        if (value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max()) {
            ReportOnce(
                key, "holds " + std::to_string(value) + ", wider than 32 bits; it reads as absent");
            return std::nullopt;
        }
        return PrefValue(int32_t(value));
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
    if (!text) return std::nullopt;
    return PrefValue(std::string(text, std::size_t(sqlite3_column_bytes(row, 2))));
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const std::optional<PrefValue> value = Get(key);
    const int32_t* number = value ? std::get_if<int32_t>(&*value) : nullptr;
    if (value && !number) ReportWrongKind(key, "a text", "an integer");
    return number ? *number : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::optional<PrefValue> value = Get(key);
    std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    if (value && !text) ReportWrongKind(key, "an integer", "a text");
    return text ? std::move(*text) : std::string(defaultValue);
}

void PrefsStore::ReportWrongKind(std::string_view key, std::string_view held,
                                 std::string_view wanted) const {
    ReportOnce(key, "holds " + std::string(held) + " where " + std::string(wanted) +
                        " is read; it reads as absent");
}

void PrefsStore::ReportOnce(std::string_view key, const std::string& problem) const {
    // Game code reads a key many times a second; one line says it all.
    if (!wrongKindReported_.emplace(key).second) return;
    Debug::LogError("PlayerPrefs: \"" + std::string(key) + "\" " + problem);
}

std::vector<std::string> PrefsStore::Keys() const {
    std::vector<std::string> keys;
    StatementUse use(connection_->keys);
    int rc;
    while ((rc = use.Step()) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
        keys.emplace_back(text, std::size_t(sqlite3_column_bytes(use.get(), 0)));
    }
    if (rc != SQLITE_DONE) {
        Debug::LogEngineError("PlayerPrefs: cannot list keys: " + connection_->db.LastError());
    }
    return unsaved_.empty() ? keys : unsaved_.Over(keys);
}

bool PrefsStore::SetInt(std::string_view key, int32_t value) {
    return Write(key, PrefValue(value));
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, PrefValue(std::string(value)));
}

bool PrefsStore::DeleteKey(std::string_view key) {
    return Write(key, std::nullopt);
}

bool PrefsStore::DeleteAll() {
    changed_ = true;
    if (unsaved_.empty() && !connection_->readOnly && !holding_) {
        StatementUse use(connection_->removeAll);
        if (use.Step() == SQLITE_DONE) return Committed();
    }
    unsaved_.ClearAll();
    return holding_ || SaveUnsaved("(all keys)");
}

bool PrefsStore::Write(std::string_view key, const std::optional<PrefValue>& value) {
    changed_ = true;
    // The usual case: one statement, committed on its own.
    if (unsaved_.empty() && !connection_->readOnly && !holding_) {
        if (Apply(key, value) == SQLITE_DONE) return Committed();
    }
    unsaved_.Set(key, value);
    return holding_ || SaveUnsaved("\"" + std::string(key) + "\"");
}

int PrefsStore::Apply(std::string_view key, const std::optional<PrefValue>& value) {
    if (!value) {
        StatementUse use(connection_->remove);
        use.BindText(1, key);
        return use.Step();
    }
    StatementUse use(connection_->upsert);
    use.BindText(1, key);
    if (const int32_t* number = std::get_if<int32_t>(&*value)) {
        use.BindInt(2, kIntKind);
        use.BindInt(3, *number);
    } else {
        use.BindInt(2, kTextKind);
        use.BindText(4, std::get<std::string>(*value));
    }
    return use.Step();
}

bool PrefsStore::SaveUnsaved(const std::string& what) {
    if (unsaved_.empty()) return true;
    if (connection_->readOnly && !ReopenWritable()) {
        NoteFailure(what);
        return false;
    }
    // A full disk is most often the log's doing: folding it gives the space back.
    if (!TrySaveUnsaved() && !(FoldLog() && TrySaveUnsaved())) {
        NoteFailure(what);
        refused_ = true;
        return false;
    }
    unsaved_.Forget();
    if (refused_) Debug::Log("PlayerPrefs: the progress kept in memory is saved");
    refused_ = false;
    failureDetail_.clear();
    return Committed();
}

bool PrefsStore::TrySaveUnsaved() {
    sqlite3* db = connection_->db.get();
    const auto done = [](int rc) { return rc == SQLITE_DONE ? SQLITE_OK : rc; };
    // All of it or none, so the file never holds half of a session's changes.
    int rc = Run(db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK && unsaved_.cleared()) {
        StatementUse use(connection_->removeAll);
        rc = done(use.Step());
    }
    for (const auto& [key, value] : unsaved_.values()) {
        if (rc == SQLITE_OK) rc = done(Apply(key, value));
    }
    if (rc == SQLITE_OK) rc = Run(db, "COMMIT");
    if (rc == SQLITE_OK) return true;
    failureDetail_ = connection_->db.LastError();
    if (!sqlite3_get_autocommit(db)) Run(db, "ROLLBACK");
    return false;
}

bool PrefsStore::Committed() {
    ++committedWrites_;
    return true;
}

bool PrefsStore::ReopenWritable() {
    if (path_.empty() || lockedOut_) return false;
    Opened opened = OpenConnection(path_.string());
    if (!opened.connection || opened.connection->readOnly) return false;
    connection_ = std::move(opened.connection);
    NoteIdentity();
    return true;
}

void PrefsStore::NoteFailure(const std::string& what) {
    if (!saveFailure_.empty()) return;
    saveFailure_ = "cannot save " + what + ": " +
                   (failureDetail_.empty() ? connection_->db.LastError() : failureDetail_);
    Debug::LogEngineError("PlayerPrefs: " + saveFailure_ +
                          "; the progress is kept for this session and saved at the next save "
                          "point");
}

void PrefsStore::NoteCopyFailure(const std::string& why) {
    if (!saveFailure_.empty()) return;
    saveFailure_ = why;
    Debug::LogEngineError("PlayerPrefs: " + why);
}

bool PrefsStore::HasUnsavedChanges() const {
    return !unsaved_.empty() || (standIn_ && changed_);
}

void PrefsStore::HoldWrites() {
    holding_ = true;
}

bool PrefsStore::Save() {
    holding_ = false;
    FollowLostFile();
    return SaveUnsaved();
}

bool PrefsStore::Checkpoint() {
    const bool saved = Save();
    // Also after a refused save, so the space the log holds comes back.
    return FoldLog() && saved;
}

void PrefsStore::NoteIdentity() {
    struct stat info {};
    identity_ = stat(path_.c_str(), &info) == 0
                    ? FileIdentity{uint64_t(info.st_dev), uint64_t(info.st_ino), true}
                    : FileIdentity{};
}

void PrefsStore::FollowLostFile() {
    if (path_.empty() || standIn_ || lockedOut_ || connection_->readOnly) return;
    const FileIdentity opened = identity_;
    NoteIdentity();
    if (identity_ == opened) return;
    // Everything the session sees: the old file's rows (still readable through the
    // open connection) under the changes it does not hold.
    UnsavedChanges progress;
    progress.ClearAll();
    for (const std::string& key : Keys()) progress.Set(key, Get(key));
    std::string lost = Quoted(path_) + " was deleted";
    if (identity_.exists) {
        std::string error;
        const fs::path moved = MoveAside(path_, kDatabaseCompanions, error, "found");
        if (moved.empty()) {
            identity_ = opened;
            failureDetail_ =
                "it was replaced and the file found there could not be moved aside (" + error + ")";
            NoteFailure(Quoted(path_));
            return;
        }
        lost = Quoted(path_) + " was replaced (the file found there is moved aside to " +
               Quoted(moved) + ")";
    }
    StartOver(lost);
    unsaved_ = std::move(progress);
    changed_ = true;
    SaveUnsaved();
}

void PrefsStore::StartOver(const std::string& lost) {
    // The old connection closes first, taking its log (if still at the path) with it,
    // so the new store never adopts it; and the folder's lock is taken again, since
    // the folder itself may be a new one.
    connection_.reset();
    lock_.reset();
    std::error_code ec;
    fs::create_directories(path_.parent_path(), ec);
    FolderLock::Attempt lock = FolderLock::Take(path_.parent_path());
    Opened opened = lock.outcome == FolderLock::Outcome::HeldElsewhere
                        ? Opened{nullptr, Failure::Unavailable, "another copy of the game uses it"}
                        : OpenConnection(path_.string());
    if (opened.connection && !opened.connection->readOnly) {
        connection_ = std::move(opened.connection);
        lock_ = std::move(lock.lock);
        NoteIdentity();
        Debug::LogEngineError("PlayerPrefs: " + lost +
                              " while the game ran; this session's progress goes into a new store");
        return;
    }
    connection_ = MemoryConnection();
    standIn_ = true;
    failureDetail_ = lost + " and no new store could be started (" +
                     (opened.connection ? "it is read-only" : opened.reason) + ")";
    NoteFailure(Quoted(path_));
}

bool PrefsStore::FoldLog() {
    if (path_.empty() || connection_->readOnly) return true;
    return sqlite3_wal_checkpoint_v2(connection_->db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                     nullptr, nullptr) == SQLITE_OK;
}

}  // namespace engine
