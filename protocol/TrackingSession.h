#pragma once

#include "platform/ProtocolGuard.h"
#include "protocol/RecordKind.h"

#include <cstdint>
#include <mutex>
#include <string>

namespace zelta {

class SessionHost;

// How an unset project or task reads.
enum class EmptyName
{
    Blank,
    // "<нет>", as the window shows it.
    Placeholder
};

// Whether a record names the current project and task; the start and end of work name none.
enum class RecordNames
{
    None,
    Current
};

// What the user is working on right now; every change becomes a record appended to the protocol.
class TrackingSession
{
public:
    explicit TrackingSession(SessionHost& host);

    // False when the record could not be written now; it is kept and written, in order, before
    // the next one.
    bool append(RecordKind status, RecordNames names);
    // The run byte of the protocol's guard, held from here to the end of the process: no
    // compaction closes the run while it goes on, and a second program on the same protocol gets
    // Running, wherever it was started.
    ProtocolGuard::Result claimRun();
    // The start-of-work record; the run is claimed here when it was not before.
    bool start();
    // The end-of-work record, once per run: until the next start a second call writes nothing and
    // gives true. Records other than a start are not written after it either: the run is over.
    bool finish();
    // The same for the last moments of the process, from any thread: no message, no busy count,
    // no timer; false when the record could not be written.
    bool finishQuietly();
    bool finished() const;
    // Work goes on after an end that the user took back: a start record, then the current
    // project and task again, so the time is theirs from here on.
    bool resume();
    bool writeStatus();
    // True when a record was written or attempted.
    bool setCurrent(const std::string& newProject, const std::string& newTask);

    void restartClock();
    std::string elapsedText() const;
    std::string summaryText() const;
    std::string projectText(EmptyName empty) const;
    std::string taskText(EmptyName empty) const;

    void setProtocolPath(const std::string& path) { m_protocolPath = path; }
    const std::string& protocolPath() const { return m_protocolPath; }
    void setUserName(const std::string& name);
    const std::string& userName() const { return m_userName; }
    bool noTaskRecorded() const { return m_noTaskRecorded; }
    std::int64_t intervalStart() const { return m_intervalStart; }

private:
    enum class ProtocolFile
    {
        Missing,
        Present
    };
    enum class Written
    {
        Yes,
        NoFile,
        CannotOpen,
        Failed,
        AfterEnd
    };
    // The record itself, under m_writeMutex: kept with those not written yet, then all of them
    // under the guard; the end of the run.
    Written write(RecordKind status, RecordNames names, ProtocolFile file);

    SessionHost& m_host;
    std::string m_project;
    std::string m_task;
    std::string m_protocolPath;
    std::string m_userName;
    bool m_noTaskRecorded = false;
    std::int64_t m_intervalStart;
    ProtocolGuard m_runGuard;
    std::string m_unwritten;
    std::int64_t m_unwrittenSince = 0;
    bool m_told = false;
    bool m_ended = false;
    // The end record may be written from another thread while the process dies under this one.
    mutable std::mutex m_writeMutex;
};

} // namespace zelta
