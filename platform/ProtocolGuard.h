#pragma once

#include <string>

namespace zelta {

// The guard of one protocol file, shared by every process however it was started: a lock file
// beside the protocol ("<protocol>.lock", beside the target of a link) with two one-byte locks.
// - The rewrite byte: a rewrite holds it exclusively from its read to its rename; an append holds
//   it shared while it writes, so no record lands in a file that is about to be replaced.
// - The run byte: a running program holds it exclusively for its whole run, so a second program
//   on the same protocol (another runtime folder, another machine) is refused; a compaction, which
//   would close that run with an exit record, refuses while anyone holds it.
// The locks belong to the open lock file and die with the process; the lock file stays. It is
// made only beside an existing regular file, belongs to the protocol's owner and only they (and
// root) may open it, so nobody who merely reads the protocol can hold its locks. Anyone else
// gets Failed.
class ProtocolGuard
{
public:
    enum class Result
    {
        Held,
        Running,   // a program runs on the protocol
        Rewriting, // another process rewrites it
        Failed     // the lock file cannot be had; errno tells why
    };

    // Whether a rewrite waits for nothing more than appends and other rewrites, or is refused
    // while a program runs on the protocol.
    enum class RunningProgram
    {
        Allowed,
        Refused
    };

    ProtocolGuard() = default;
    ~ProtocolGuard();
    ProtocolGuard(const ProtocolGuard&) = delete;
    ProtocolGuard& operator=(const ProtocolGuard&) = delete;

    // For a rewrite; waits up to waitMs for appends and other rewrites to finish. With a running
    // program refused it also gives Running while a program runs on the protocol.
    Result holdForRewrite(const std::string& protocolPath, RunningProgram running, int waitMs = 1000);
    // For an append; waits up to waitMs for a rewrite to finish.
    Result holdForAppend(const std::string& protocolPath, int waitMs = 3000);
    // For the whole run of the program; Running while another program holds it.
    Result holdRun(const std::string& protocolPath);
    void release();
    bool held() const { return m_fd >= 0; }

    static std::string lockPath(const std::string& protocolPath);

private:
    bool open(const std::string& protocolPath);
    // Held, or busy when another holder keeps it past waitMs, or Failed; released unless Held.
    Result lock(short type, int offset, int waitMs, Result busy);

    int m_fd = -1;
};

} // namespace zelta
