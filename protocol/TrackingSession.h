#pragma once

#include "platform/ProtocolGuard.h"
#include "protocol/ProtoStatus.h"

#include <cstdint>
#include <string>

class CSessionHost;

// What the user is working on right now; every change becomes a record appended to the protocol.
class CTrackingSession
{
public:
    explicit CTrackingSession(CSessionHost& host);

    bool Append(int status, bool withProject, bool withTask);
    // The start-of-work record; from here to the end of the process the session holds the run
    // byte of the protocol's guard, so no compaction closes the run while it goes on.
    bool Start();
    bool Finish();
    bool WriteStatus();
    // True when a record was written or attempted.
    bool SetCurrent(const std::string& newProject, const std::string& newTask);

    void RestartClock();
    std::string ElapsedText() const;
    std::string SummaryText() const;
    std::string ProjectText(bool placeholder) const;
    std::string TaskText(bool placeholder) const;

    void SetProtoPath(const std::string& path) { protoPath = path; }
    const std::string& ProtoPath() const { return protoPath; }
    void SetUserName(const std::string& name) { userName = name; }
    const std::string& UserName() const { return userName; }
    bool NoTaskRecorded() const { return noTaskRecorded; }
    std::int64_t IntervalStart() const { return intervalStart; }

private:
    CSessionHost& host;
    std::string project;
    std::string task;
    std::string protoPath;
    std::string userName;
    bool noTaskRecorded = false;
    std::int64_t intervalStart;
    CProtocolGuard runGuard;
};
