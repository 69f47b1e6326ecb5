#include "protocol/TrackingSession.h"

#include "platform/BusyScope.h"
#include "platform/Clock.h"
#include "platform/CreateEmptyFile.h"
#include "platform/FileOps.h"
#include "platform/Prompter.h"
#include "protocol/ProtoRecord.h"
#include "protocol/SessionHost.h"

#include <cstdio>

CTrackingSession::CTrackingSession(CSessionHost& host) : host(host), intervalStart(AppClock().Now()) {}

bool CTrackingSession::Append(int status, bool withProject, bool withTask)
{
    CBusyScope busy(host.BusyCount());
    CPrompter& prompter = host.Prompter();
    if (!FileExists(protoPath)) {
        CreateEmptyFile(protoPath, prompter);
        if (!FileExists(protoPath)) {
            prompter.Message("Не удалось создать файл \"" + protoPath + "\"", PromptIcon::Error);
            return false;
        }
    }
    // A rewrite in another process is waited for briefly. Without a lock file (a folder the user
    // may not write to) the record is still appended: nobody can rewrite the protocol there.
    CProtocolGuard guard;
    if (guard.HoldForAppend(protoPath) == CProtocolGuard::Result::Rewriting) {
        prompter.Message("Не удалось записать изменения в " + protoPath, PromptIcon::Warning);
        return false;
    }
    const CProtoRecord record(AppClock().Now(), userName, withProject ? project : std::string(),
                              withTask ? task : std::string(), status);
    switch (AppendToFile(protoPath, record.ToLine(true))) {
    case AppendResult::Written:
        break;
    case AppendResult::CannotOpen:
        prompter.Message("Не удалось записать изменения в " + protoPath, PromptIcon::Warning);
        return false;
    case AppendResult::WriteFailed:
        prompter.Message("Не удалось записать изменения в " + protoPath + " (exception)",
                         PromptIcon::Warning);
        return false;
    }
    host.RestartStatusTimer();
    return true;
}

bool CTrackingSession::Start()
{
    runGuard.HoldRun(protoPath);
    noTaskRecorded = true;
    const bool written = Append(Change, false, false);
    RestartClock();
    return written;
}

bool CTrackingSession::Finish()
{
    const bool written = Append(Exit, false, false);
    RestartClock();
    return written;
}

bool CTrackingSession::WriteStatus()
{
    return Append(Status, true, true);
}

bool CTrackingSession::SetCurrent(const std::string& newProject, const std::string& newTask)
{
    if (newProject == project && newTask == task) {
        return false;
    }
    project = newProject;
    task = newTask;
    if (!project.empty() && !task.empty()) {
        noTaskRecorded = false;
    } else if (noTaskRecorded) {
        return false;
    } else {
        noTaskRecorded = true;
    }
    Append(Change, true, true);
    RestartClock();
    return true;
}

void CTrackingSession::RestartClock()
{
    intervalStart = AppClock().Now();
}

std::string CTrackingSession::ElapsedText() const
{
    const std::int64_t d = AppClock().Now() - intervalStart;
    const long long hours = d / 3600 - (d / 86400) * 24;
    const long long minutes = d / 60 - (d / 3600) * 60;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", hours, minutes);
    return text;
}

std::string CTrackingSession::SummaryText() const
{
    if (!project.empty() && !task.empty()) {
        return project + " / " + task + " " + ElapsedText();
    }
    return "<нет> " + ElapsedText();
}

std::string CTrackingSession::ProjectText(bool placeholder) const
{
    return placeholder && project.empty() ? std::string("<нет>") : project;
}

std::string CTrackingSession::TaskText(bool placeholder) const
{
    return placeholder && task.empty() ? std::string("<нет>") : task;
}
