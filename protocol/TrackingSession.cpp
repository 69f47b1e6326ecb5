#include "protocol/TrackingSession.h"

#include "platform/BusyScope.h"
#include "platform/Clock.h"
#include "platform/CreateEmptyFile.h"
#include "platform/FileOps.h"
#include "platform/Prompter.h"
#include "protocol/ProtocolRecord.h"
#include "protocol/SessionHost.h"

#include <cstdio>

TrackingSession::TrackingSession(SessionHost& host) : m_host(host), m_intervalStart(appClock().now()) {}

bool TrackingSession::append(int status, bool withProject, bool withTask)
{
    BusyScope busy(m_host.busyCount());
    Prompter& prompter = m_host.prompter();
    if (!fileExists(m_protoPath)) {
        createEmptyFile(m_protoPath, prompter);
        if (!fileExists(m_protoPath)) {
            prompter.message("Не удалось создать файл \"" + m_protoPath + "\"", PromptIcon::Error);
            return false;
        }
    }
    Written written;
    {
        std::lock_guard lock(m_writeMutex);
        written = write(status, withProject, withTask);
    }
    switch (written) {
    case Written::Yes:
        break;
    case Written::AfterEnd:
        return false;
    case Written::CannotOpen:
        prompter.message("Не удалось записать изменения в " + m_protoPath, PromptIcon::Warning);
        return false;
    case Written::Failed:
        prompter.message("Не удалось записать изменения в " + m_protoPath + " (exception)",
                         PromptIcon::Warning);
        return false;
    }
    m_host.restartStatusTimer();
    return true;
}

TrackingSession::Written TrackingSession::write(int status, bool withProject, bool withTask)
{
    if (m_ended) {
        return Written::AfterEnd;
    }
    // A rewrite in another process is waited for briefly. Without a lock file (a folder the user
    // may not write to) the record is still appended: nobody can rewrite the protocol there.
    ProtocolGuard guard;
    if (guard.holdForAppend(m_protoPath) == ProtocolGuard::Result::Rewriting) {
        return Written::CannotOpen;
    }
    const ProtocolRecord record(appClock().now(), m_userName, withProject ? m_project : std::string(),
                                withTask ? m_task : std::string(), status);
    switch (appendToFile(m_protoPath, record.toLine(true))) {
    case AppendResult::Written:
        break;
    case AppendResult::CannotOpen:
        return Written::CannotOpen;
    case AppendResult::WriteFailed:
        return Written::Failed;
    }
    m_ended = status == Exit;
    return Written::Yes;
}

bool TrackingSession::start()
{
    m_runGuard.holdRun(m_protoPath);
    {
        std::lock_guard lock(m_writeMutex);
        m_ended = false;
    }
    m_noTaskRecorded = true;
    const bool written = append(Change, false, false);
    restartClock();
    return written;
}

bool TrackingSession::finish()
{
    if (finished()) {
        return true;
    }
    const bool written = append(Exit, false, false);
    restartClock();
    return written;
}

bool TrackingSession::finishQuietly()
{
    std::lock_guard lock(m_writeMutex);
    const Written written = write(Exit, false, false);
    return written == Written::Yes || written == Written::AfterEnd;
}

bool TrackingSession::finished() const
{
    std::lock_guard lock(m_writeMutex);
    return m_ended;
}

bool TrackingSession::resume()
{
    const bool written = start();
    if (m_project.empty() || m_task.empty()) {
        return written;
    }
    m_noTaskRecorded = false;
    return append(Change, true, true) && written;
}

void TrackingSession::setUserName(const std::string& name)
{
    std::lock_guard lock(m_writeMutex);
    m_userName = name;
}

bool TrackingSession::writeStatus()
{
    return append(Status, true, true);
}

bool TrackingSession::setCurrent(const std::string& newProject, const std::string& newTask)
{
    if (newProject == m_project && newTask == m_task) {
        return false;
    }
    m_project = newProject;
    m_task = newTask;
    if (!m_project.empty() && !m_task.empty()) {
        m_noTaskRecorded = false;
    } else if (m_noTaskRecorded) {
        return false;
    } else {
        m_noTaskRecorded = true;
    }
    append(Change, true, true);
    restartClock();
    return true;
}

void TrackingSession::restartClock()
{
    m_intervalStart = appClock().now();
}

std::string TrackingSession::elapsedText() const
{
    const std::int64_t d = appClock().now() - m_intervalStart;
    const long long hours = d / 3600 - (d / 86400) * 24;
    const long long minutes = d / 60 - (d / 3600) * 60;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", hours, minutes);
    return text;
}

std::string TrackingSession::summaryText() const
{
    if (!m_project.empty() && !m_task.empty()) {
        return m_project + " / " + m_task + " " + elapsedText();
    }
    return "<нет> " + elapsedText();
}

std::string TrackingSession::projectText(bool placeholder) const
{
    return placeholder && m_project.empty() ? std::string("<нет>") : m_project;
}

std::string TrackingSession::taskText(bool placeholder) const
{
    return placeholder && m_task.empty() ? std::string("<нет>") : m_task;
}
