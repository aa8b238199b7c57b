/*
 * Takes a non-blocking flock on a file in the folder and shares it within the process. Take opens
 * the file, looks up its identity in a map of weak pointers, and asks the system for the lock only
 * when no live holder is found. The last shared pointer to go closes the descriptor, which frees
 * the lock.
 */
#include "engine/prefs/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <utility>

namespace engine {
namespace {

using FileId = std::pair<dev_t, ino_t>;

// The locks this process holds, by lock file: a second flock of the same file from
// this process would be refused as if another process held it.
std::map<FileId, std::weak_ptr<FolderLock>>& Held() {
    static std::map<FileId, std::weak_ptr<FolderLock>> held;
    return held;
}

}  // namespace

FolderLock::Attempt FolderLock::Take(const std::filesystem::path& dir) {
    const std::string file = (dir / kFileName).string();
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return {nullptr, Outcome::Unavailable, std::strerror(errno)};
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        const std::string error = std::strerror(errno);
        close(fd);
        return {nullptr, Outcome::Unavailable, error};
    }
    // Device and inode identify the file itself, so two paths to one folder share a lock.
    const FileId id{info.st_dev, info.st_ino};
    std::erase_if(Held(), [](const auto& entry) { return entry.second.expired(); });
    if (std::shared_ptr<FolderLock> shared = Held()[id].lock()) {
        // flock belongs to the open file description, so closing this second descriptor leaves the
        // first one's lock held.
        close(fd);
        return {shared, Outcome::Taken, {}};
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept first, since close may overwrite errno.
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) return {nullptr, Outcome::HeldElsewhere, {}};
        return {nullptr, Outcome::Unavailable, std::strerror(error)};
    }
    std::shared_ptr<FolderLock> lock(new FolderLock(fd));
    Held()[id] = lock;
    return {lock, Outcome::Taken, {}};
}

FolderLock::~FolderLock() {
    close(fd_);
}

}  // namespace engine
