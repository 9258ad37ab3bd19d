#pragma once

#include <string>

namespace engine {

// Keeps a second copy of the game off a save: an exclusive lock on a file beside it, held
// until release or the end of the process (the system drops it even after a kill).
class SaveLock {
public:
    SaveLock() = default;
    ~SaveLock();
    SaveLock(SaveLock&& other) noexcept;
    SaveLock& operator=(SaveLock&& other) noexcept;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // The name of the lock file for the save at savePath.
    static std::string LockPath(const std::string& savePath);

    // False, with a reason naming the save, when another process holds the lock. When no lock
    // file can be made or opened (a read-only folder) nothing is held and the answer is true:
    // no copy can write there either.
    bool Acquire(const std::string& savePath, std::string& error);
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
