#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <limits>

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

// Owns the connection handle. Declared before the statements that use it, so it is
// closed after they are finalized.
class Database {
  public:
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() { sqlite3_close(db_); }

    int Open(const std::string& target) {
        const int rc = sqlite3_open_v2(target.c_str(), &db_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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

// Renames the file (and its WAL and shared-memory companions, under the matching
// names SQLite looks for) to "<name>.damaged-YYYYMMDD-HHMMSS", adding "-2", "-3"…
// when that name is taken. Returns the new name, or empty with `error` set.
fs::path MoveAside(const fs::path& file, std::string& error) {
    static constexpr const char* kCompanions[] = {"-wal", "-shm"};
    const std::string stem =
        file.string() + ".damaged-" + Clock::SystemNow().ToString("yyyyMMdd-HHmmss");
    auto taken = [](const std::string& name) {
        std::error_code ec;
        bool any = fs::exists(name, ec);
        for (const char* companion : kCompanions) any = any || fs::exists(name + companion, ec);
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
    for (const char* companion : kCompanions) {
        const fs::path from = file.string() + companion;
        if (fs::exists(from, ec)) fs::rename(from, target + companion, ec);
    }
    return target;
}

}  // namespace

struct PrefsStore::Connection {
    Database db;
    Statement select, upsert, remove, removeAll, keys;
};

namespace {

struct Opened {
    std::unique_ptr<PrefsStore::Connection> connection;
    Failure failure = Failure::None;
    std::string reason;
};

Opened Fail(int code, std::string reason) {
    return {nullptr, MeansDamage(code) ? Failure::Damaged : Failure::Unavailable,
            std::move(reason)};
}

// Opens and checks a database, readies the table and prepares every statement.
Opened OpenConnection(const std::string& target) {
    auto c = std::make_unique<PrefsStore::Connection>();
    if (const int rc = c->db.Open(target); rc != SQLITE_OK) {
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
    if (check != std::vector<std::string>{"ok"}) {
        return {nullptr, Failure::Damaged, "quick check: " + (check.empty() ? "" : check[0])};
    }
    // Creates the table only in a new file; an existing one keeps its shape, and the
    // statements below fail to prepare if that shape is not ours.
    if (const int rc = Run(db, kSchema); rc != SQLITE_OK) return Fail(rc, c->db.LastError());
    const std::pair<Statement*, const char*> statements[] = {
        {&c->select, "SELECT kind, int_value, text_value FROM prefs WHERE key = ?1"},
        {&c->upsert,
         "INSERT OR REPLACE INTO prefs (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)"},
        {&c->remove, "DELETE FROM prefs WHERE key = ?1"},
        {&c->removeAll, "DELETE FROM prefs"},
        {&c->keys, "SELECT key FROM prefs ORDER BY key"},
    };
    for (const auto& [statement, sql] : statements) {
        if (const int rc = statement->Prepare(db, sql); rc != SQLITE_OK) {
            return Fail(rc, c->db.LastError());
        }
    }
    for (const char* setup : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL"}) {
        if (const int rc = Run(db, setup); rc != SQLITE_OK) return Fail(rc, c->db.LastError());
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {std::move(c), Failure::None, {}};
}

}  // namespace

PrefsStore::PrefsStore(std::unique_ptr<Connection> connection, fs::path path)
    : connection_(std::move(connection)), path_(std::move(path)) {}

PrefsStore::~PrefsStore() = default;

std::shared_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    Opened opened = OpenConnection(":memory:");
    if (!opened.connection) {
        // Only exhausted memory stops an in-memory database; nothing can carry on.
        Debug::LogError("PlayerPrefs: cannot start an in-memory store: " + opened.reason);
        std::abort();
    }
    return std::shared_ptr<PrefsStore>(new PrefsStore(std::move(opened.connection), {}));
}

std::shared_ptr<PrefsStore> PrefsStore::OpenFile(const fs::path& dir) {
    constexpr const char* kUnsaved = "; progress will not be saved this session";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Debug::LogError("PlayerPrefs: cannot create " + Quoted(dir) + " (" + ec.message() + ")" +
                        kUnsaved);
        return OpenInMemory();
    }
    const fs::path file = dir / kFileName;
    Opened opened = OpenConnection(file.string());
    if (opened.failure == Failure::Damaged) {
        std::string error;
        const fs::path moved = MoveAside(file, error);
        if (moved.empty()) {
            Debug::LogError("PlayerPrefs: " + Quoted(file) + " is damaged (" + opened.reason +
                            ") and could not be moved aside (" + error + ")" + kUnsaved);
            return OpenInMemory();
        }
        const std::string damage = opened.reason;
        opened = OpenConnection(file.string());
        if (!opened.connection) {
            Debug::LogError("PlayerPrefs: " + Quoted(file) + " was damaged (" + damage +
                            "), moved aside to " + Quoted(moved) +
                            ", but a fresh store could not be started (" + opened.reason + ")" +
                            kUnsaved);
            return OpenInMemory();
        }
        Debug::LogError("PlayerPrefs: " + Quoted(file) + " was damaged (" + damage +
                        "); moved aside to " + Quoted(moved) + " and started a fresh store");
    } else if (!opened.connection) {
        Debug::LogError("PlayerPrefs: cannot open " + Quoted(file) + " (" + opened.reason + ")" +
                        kUnsaved);
        return OpenInMemory();
    }
    return std::shared_ptr<PrefsStore>(new PrefsStore(std::move(opened.connection), file));
}

std::optional<PrefValue> PrefsStore::Get(std::string_view key) const {
    StatementUse use(connection_->select);
    use.BindText(1, key);
    const int rc = use.Step();
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        Debug::LogError("PlayerPrefs: cannot read \"" + std::string(key) +
                        "\": " + connection_->db.LastError());
        return std::nullopt;
    }
    sqlite3_stmt* row = use.get();
    if (sqlite3_column_int(row, 0) == kIntKind) {
        const int64_t value = sqlite3_column_int64(row, 1);
        // Only an outside edit can store a wider number; it is not one of ours.
        if (value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max()) {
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
    // Game code reads a key many times a second; one line says it all.
    if (!wrongKindReported_.emplace(key).second) return;
    Debug::LogError("PlayerPrefs: \"" + std::string(key) + "\" holds " + std::string(held) +
                    " where " + std::string(wanted) + " is read; it reads as absent");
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
        Debug::LogError("PlayerPrefs: cannot list keys: " + connection_->db.LastError());
    }
    return keys;
}

bool PrefsStore::SetInt(std::string_view key, int32_t value) {
    StatementUse use(connection_->upsert);
    use.BindText(1, key);
    use.BindInt(2, kIntKind);
    use.BindInt(3, value);
    return Finish(use.Step(), key);
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    StatementUse use(connection_->upsert);
    use.BindText(1, key);
    use.BindInt(2, kTextKind);
    use.BindText(4, value);
    return Finish(use.Step(), key);
}

bool PrefsStore::DeleteKey(std::string_view key) {
    StatementUse use(connection_->remove);
    use.BindText(1, key);
    return Finish(use.Step(), key);
}

bool PrefsStore::DeleteAll() {
    StatementUse use(connection_->removeAll);
    return Finish(use.Step(), "(all keys)");
}

bool PrefsStore::Finish(int stepResult, std::string_view key) {
    if (stepResult == SQLITE_DONE) {
        ++committedWrites_;
        return true;
    }
    Debug::LogError("PlayerPrefs: cannot save \"" + std::string(key) +
                    "\": " + connection_->db.LastError());
    return false;
}

}  // namespace engine
