#pragma once
// One game per data folder: an advisory lock on a file in the folder, held for as
// long as any store of this process uses the folder and released by the system when
// the process ends, however it ends. Stores of one process share the lock, so tests
// may open a folder twice; another process is kept out.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class FolderLock {
  public:
    static constexpr const char* kFileName = "prefs.lock";

    enum class Outcome { Taken, HeldElsewhere, Unavailable };
    struct Attempt {
        std::shared_ptr<FolderLock> lock;  // set when Taken
        Outcome outcome = Outcome::Unavailable;
        std::string error;  // why, when Unavailable
    };

    // Never waits. Unavailable when the lock file cannot be made (a read-only folder):
    // such a folder cannot be written by anyone, so nothing needs keeping out.
    static Attempt Take(const std::filesystem::path& dir);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
