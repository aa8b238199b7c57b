#pragma once
// For tests: while alive, SQLite's default file system is this wrapper around the
// platform's, whose writes can be made to fail as a full disk fails them, or as a
// nearly full one does: growth beyond a budget of free bytes fails, and truncating
// or deleting a file frees its bytes again. Stores opened meanwhile see the fault;
// nothing else of the file system changes.
#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace prefs_test {

class FaultyDisk {
  public:
    FaultyDisk() {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "faulty-disk";
        vfs_.szOsFile = base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        vfs_.xDelete = &Delete;
        current_ = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
    }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // From now on every write and size change of a file fails with SQLITE_FULL.
    void SetFull(bool full) { full_ = full; }
    // From now on files may grow by `bytes` in all; nullopt lifts the limit.
    void SetRoom(std::optional<int64_t> bytes) { room_ = bytes; }
    std::optional<int64_t> room() const { return room_; }

  private:
    static FaultyDisk& Of(sqlite3_vfs* vfs) { return *static_cast<FaultyDisk*>(vfs->pAppData); }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* outFlags) {
        FaultyDisk& disk = Of(vfs);
        const int rc = disk.base_->xOpen(disk.base_, name, file, flags, outFlags);
        if (rc == SQLITE_OK && file->pMethods) file->pMethods = &disk.Wrap(file->pMethods);
        return rc;
    }

    // The platform gives a database and its log different methods; each gets one
    // wrapped copy.
    const sqlite3_io_methods& Wrap(const sqlite3_io_methods* methods) {
        for (Wrapped& slot : wrapped_) {
            if (slot.original == methods) return slot.copy;
            if (slot.original) continue;
            slot.original = methods;
            slot.copy = *methods;
            slot.copy.xWrite = &Write;
            slot.copy.xTruncate = &Truncate;
            return slot.copy;
        }
        std::abort();  // more kinds of file than any SQLite platform layer has
    }
    static const sqlite3_io_methods& Original(const sqlite3_file* file) {
        for (const Wrapped& slot : current_->wrapped_)
            if (&slot.copy == file->pMethods) return *slot.original;
        std::abort();
    }

    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        if (current_->full_) return SQLITE_FULL;
        if (!current_->Resize(file, offset + amount, false)) return SQLITE_FULL;
        return Original(file).xWrite(file, data, amount, offset);
    }
    static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
        if (current_->full_) return SQLITE_FULL;
        if (!current_->Resize(file, size, true)) return SQLITE_FULL;
        return Original(file).xTruncate(file, size);
    }
    static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
        FaultyDisk& disk = Of(vfs);
        std::error_code ec;
        const auto size = std::filesystem::file_size(name, ec);
        const int rc = disk.base_->xDelete(disk.base_, name, syncDir);
        if (rc == SQLITE_OK && !ec && disk.room_) *disk.room_ += int64_t(size);
        return rc;
    }
    // Takes the bytes by which the file would grow to `size`, or (truncating) gives
    // back those by which it shrinks; false when there is no room.
    bool Resize(sqlite3_file* file, sqlite3_int64 size, bool truncating) {
        if (!room_) return true;
        sqlite3_int64 now = 0;
        if (Original(file).xFileSize(file, &now) != SQLITE_OK) return false;
        if (size <= now && !truncating) return true;
        if (size > now && size - now > *room_) return false;
        *room_ -= size - now;
        return true;
    }

    struct Wrapped {
        const sqlite3_io_methods* original = nullptr;
        sqlite3_io_methods copy{};
    };

    static inline FaultyDisk* current_ = nullptr;
    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
    std::array<Wrapped, 4> wrapped_{};
    bool full_ = false;
    std::optional<int64_t> room_;
};

}  // namespace prefs_test
