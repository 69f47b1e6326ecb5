#pragma once

#include <string>

// A named lock held by one process at a time and released by the system when the process
// ends, so a crash leaves nothing stale behind. It is a locked file in the user's runtime
// folder.
class CInstanceLock
{
public:
    CInstanceLock() = default;
    ~CInstanceLock();
    CInstanceLock(const CInstanceLock&) = delete;
    CInstanceLock& operator=(const CInstanceLock&) = delete;

    // False when another process holds the lock or the lock file cannot be made.
    bool Acquire(const std::string& name);
    void Release();
    bool Held() const { return fd >= 0; }

    static std::string LockPath(const std::string& name);

private:
    int fd = -1;
};
