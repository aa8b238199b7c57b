#pragma once
// Saved preferences: one SQLite table, one row per key holding a 32-bit integer or
// a UTF-8 text. Every write is its own committed transaction in a WAL journal with
// synchronous=NORMAL: once SetInt returns, the value survives the process being
// killed or crashing at any point. A power cut may lose the last writes (they sit
// in the OS cache until the next checkpoint) but never corrupts the file;
// synchronous=FULL would close that gap at the price of a disk flush per write,
// which phones' storage makes milliseconds long, and the game writes during play.
//
// Writes made while the store holds them (HoldWrites, for a race) are kept in memory
// and go to the file together at the next save point (Save, Checkpoint, or the store
// closing). Such a write has returned, for the promise above, once the save point
// after it has returned true; a kill before that loses the held writes together,
// never some of them.
//
// A file that is not a database, fails SQLite's quick check or has a table of
// another shape is moved aside under a dated name (never deleted, never over an
// earlier one), reported in one error line, and a fresh store starts in its place.
// A row of a kind this store does not know is skipped (absent to every read and to
// Keys) with one error line naming its key; the rest of the store stays.
// A write-ahead log whose header fails its check is moved aside the same way before
// SQLite would take it for empty and overwrite it. A file that can be read but not
// written (a read-only file or folder, a lock, a full disk) is opened read-only, so
// the saved progress shows; one that cannot be opened at all is left alone and the
// session runs on an in-memory stand-in. Both say so in one error line.
//
// One game per data folder (FolderLock): a store whose folder another process
// already uses opens read-only for the whole session, says so, and never writes, so
// the other copy's progress is never overwritten by this one's stale view of it.
//
// A write the file refuses is kept in memory (reads see it) and retried with every
// unsaved change at the next write and at each save point, after folding the log
// back, since a log that filled the disk is what refuses most writes; only the first
// failure is reported, as an engine error (on stderr even in headless runs).
//
// The log is otherwise folded into the main file only by Checkpoint, which the game
// calls at its menus: a write never waits for a checkpoint, so none takes long
// mid-race. Save points also check that the file is still the one opened (same
// device and inode): one deleted, replaced or whose folder was renamed gets a new
// store at its path holding the whole session's progress, and an error line says so
// (a file found in its place is moved aside as "<name>.found-<date>", never
// overwritten).
//
// Not thread-safe (the engine has one thread). Keys and values are bound as data,
// never spliced into SQL.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/FolderLock.h"
#include "engine/prefs/PrefValue.h"
#include "engine/prefs/UnsavedChanges.h"

namespace engine {

class PrefsStore {
  public:
    struct Connection;  // the database and its statements; defined in the source

    static constexpr std::string_view kFileName = "prefs.sqlite3";

    // Opens or creates <dir>/prefs.sqlite3, creating dir if needed. Never null.
    static std::shared_ptr<PrefsStore> OpenFile(const std::filesystem::path& dir);
    // An empty store that lasts as long as the object: for tests and fallbacks.
    static std::shared_ptr<PrefsStore> OpenInMemory();

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Reads. A key holding the other kind, or an integer wider than 32 bits, reads as
    // the default, with one error line naming the key the first time.
    bool HasKey(std::string_view key) const { return Get(key).has_value(); }
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // The value and its kind; null if the key is absent.
    std::optional<PrefValue> Get(std::string_view key) const;
    // Every key, in byte order.
    std::vector<std::string> Keys() const;

    // Writes replace the key's value and kind. Each is committed before it returns
    // (unless held); false if the file refused it and the change is kept in memory.
    bool SetInt(std::string_view key, int32_t value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Changes of this session that the file does not hold: writes it refused and
    // whose retries have not succeeded yet, or any write to an in-memory stand-in.
    bool HasUnsavedChanges() const;
    // Why saving first failed in this store's life, "" while it never has: what the
    // game shows the player, once.
    const std::string& SaveFailure() const { return saveFailure_; }
    // A front end that keeps a copy of the file elsewhere (the web's IndexedDB) reports
    // that copy failing here, so the player hears of it as of the store's own failures.
    // Only a first failure is kept and logged, as an engine error.
    void NoteCopyFailure(const std::string& why);
    // Until the next save point, writes are kept in memory and return true.
    void HoldWrites();
    // A save point: every change the file does not hold yet, in one transaction;
    // ends holding. False while changes stay unsaved.
    bool Save();
    // For the menus and the end, never mid-race: Save, then fold the log into the
    // main file, even after a refused save. False while changes stay unsaved or the
    // log stays unfolded.
    bool Checkpoint();

    // The database file; empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }
    // Writes committed so far: a front end that copies the file elsewhere (the web's
    // IndexedDB) compares it between frames to know when a copy is due.
    uint64_t committedWrites() const { return committedWrites_; }

  private:
    PrefsStore(std::unique_ptr<Connection> connection, std::filesystem::path path);
    // An in-memory store standing in for a file that cannot be opened.
    static std::shared_ptr<PrefsStore> StandIn(const std::string& reason);
    static std::unique_ptr<Connection> MemoryConnection();
    // The file of a folder whose lock another process holds: read-only for good.
    static std::shared_ptr<PrefsStore> OpenLockedOut(const std::filesystem::path& dir);
    static std::shared_ptr<PrefsStore> OpenUnlocked(const std::filesystem::path& file);

    bool Write(std::string_view key, const std::optional<PrefValue>& value);
    // One statement on its own: the SQLite step result.
    int Apply(std::string_view key, const std::optional<PrefValue>& value);
    // Every unsaved change in one transaction, retried once after folding the log;
    // true when none is left. `what` names the change in the failure line.
    bool SaveUnsaved(const std::string& what = "the progress kept in memory");
    // One attempt; failureDetail_ says why it failed.
    bool TrySaveUnsaved();
    // Folds the log back into the main file; true when there is nothing to fold.
    bool FoldLog();
    // At a save point: a file deleted or replaced since it was opened gets a new store
    // at its path, which the session's progress (held as unsaved changes) goes into.
    void FollowLostFile();
    // Closes the lost file and opens a new store at its path (else an in-memory one).
    void StartOver(const std::string& lost);
    // Records the identity of the file now at path_.
    void NoteIdentity();
    // A read-only connection is swapped for a writable one once the file allows it.
    bool ReopenWritable();
    // Counts a write the file now holds; true.
    bool Committed();
    // The first failure becomes SaveFailure() and its one error line.
    void NoteFailure(const std::string& what);
    void ReportWrongKind(std::string_view key, std::string_view held,
                         std::string_view wanted) const;
    // One error line per key, the first time it is read.
    void ReportOnce(std::string_view key, const std::string& problem) const;

    std::shared_ptr<FolderLock> lock_;  // before the connection: released after it closes
    std::unique_ptr<Connection> connection_;
    std::filesystem::path path_;
    struct FileIdentity {
        uint64_t device = 0, inode = 0;
        bool exists = false;
        bool operator==(const FileIdentity&) const = default;
    };
    FileIdentity identity_;
    mutable std::set<std::string, std::less<>> wrongKindReported_;
    uint64_t committedWrites_ = 0;
    UnsavedChanges unsaved_;
    std::string saveFailure_;
    std::string failureDetail_;  // the last refusal's reason, for NoteFailure
    bool standIn_ = false;
    bool changed_ = false;    // any write this session
    bool holding_ = false;    // HoldWrites until the next save point
    bool refused_ = false;    // the file refused the unsaved changes at the last try
    bool lockedOut_ = false;  // another process uses the folder: never write
};

}  // namespace engine
