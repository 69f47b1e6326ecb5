#pragma once

#include <string>

namespace zelta {

// A named lock held by one process at a time and released by the system when the process
// ends, so a crash leaves nothing stale behind. It is a locked file in the user's runtime
// folder.
class InstanceLock
{
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another process holds the lock or the lock file cannot be made.
    bool acquire(const std::string& name);
    void release();
    bool held() const { return m_fd >= 0; }

    static std::string lockPath(const std::string& name);

private:
    int m_fd = -1;
};

} // namespace zelta
