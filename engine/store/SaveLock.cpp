#include "engine/store/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

SaveLock::~SaveLock() {
    Release();
}

SaveLock::SaveLock(SaveLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

std::string SaveLock::LockPath(const std::string& savePath) {
    return savePath + ".lock";
}

bool SaveLock::Acquire(const std::string& savePath, std::string& error) {
    Release();
    const std::string lockPath = LockPath(savePath);
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        return true;
    }
    // flock, unlike the record locks SQLite takes, is not lost when SQLite closes some other
    // descriptor of the same file.
    int code;
    do {
        code = flock(fd, LOCK_EX | LOCK_NB);
    } while (code != 0 && errno == EINTR);
    if (code != 0) {
        const int failure = errno;
        close(fd);
        if (failure == EWOULDBLOCK) {
            error = "the save " + savePath + " is in use by another copy of the game";
            return false;
        }
        return true;  // a file system without locks: play on unprotected
    }
    fd_ = fd;
    return true;
}

void SaveLock::Release() {
    if (fd_ >= 0) {
        close(fd_);  // closing the last descriptor drops the lock
        fd_ = -1;
    }
}

}  // namespace engine
