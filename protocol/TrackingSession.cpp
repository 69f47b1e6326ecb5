/*
 * Appends the user's work records to the protocol file and keeps the text of those that could not
 * be written yet. The calls that add a record go through append, which prepares the file and talks
 * to the user, except finishQuietly, which goes straight to write. Under m_writeMutex, write adds
 * the record to m_unwritten, then tries to put all of that text into the file. A start opens the
 * run, a written end record closes it, and the clock behind elapsedText restarts when work starts,
 * ends or changes.
 */
#include "protocol/TrackingSession.h"

#include "interaction/BusyScope.h"
#include "interaction/CreateEmptyFile.h"
#include "interaction/Prompter.h"
#include "platform/Clock.h"
#include "platform/FileOps.h"
#include "protocol/ProtocolRecord.h"
#include "protocol/SessionHost.h"

#include <cstdio>

namespace zelta {

TrackingSession::TrackingSession(SessionHost& host) : m_host(host), m_intervalStart(appClock().now()) {}

bool TrackingSession::append(RecordKind status, RecordNames names)
{
    BusyScope busy(m_host.busyCount());
    Prompter& prompter = m_host.prompter();
    bool fileReady = fileExists(m_protocolPath);
    // Success is judged by looking for the file again, not by what createEmptyFile reports.
    if (!fileReady) {
        createEmptyFile(m_protocolPath, prompter);
        fileReady = fileExists(m_protocolPath);
    }
    Written written;
    {
        // The lock ends before the switch below, so finishQuietly on another thread need not wait
        // while a message is shown.
        std::lock_guard lock(m_writeMutex);
        written = write(status, names, fileReady ? ProtocolFile::Present : ProtocolFile::Missing);
    }
    switch (written) {
    case Written::Yes:
        // A success ends the spell of failures, so the next lasting one is told again.
        m_told = false;
        m_host.restartStatusTimer();
        return true;
    case Written::AfterEnd:
        return false;
    case Written::NoFile:
        prompter.message("Не удалось создать файл \"" + m_protocolPath + "\"", PromptIcon::Error);
        return false;
    case Written::CannotOpen:
    case Written::Failed:
        break;
    }
    // The user hears of a record kept unwritten only when it lasts, or when the run ends with it.
    constexpr std::int64_t patienceSeconds = 60;
    // With the oldest kept record from second 1000, a failure at 1030 is silent, one at 1060 is
    // told, and later ones stay silent until a write succeeds. An end record is told even if
    // m_told is set.
    if (status == RecordKind::Exit || (!m_told && appClock().now() - m_unwrittenSince >= patienceSeconds)) {
        m_told = true;
        prompter.message("Не удалось записать изменения в " + m_protocolPath +
                             (written == Written::Failed ? " (exception)" : ""),
                         PromptIcon::Warning);
    }
    return false;
}

TrackingSession::Written TrackingSession::write(RecordKind status, RecordNames names, ProtocolFile file)
{
    // A record refused here is dropped, not kept for later, so it cannot slip into the next run.
    if (m_ended) {
        return Written::AfterEnd;
    }
    const bool named = names == RecordNames::Current;
    const ProtocolRecord record(appClock().now(), m_userName, named ? m_project : std::string(),
                                named ? m_task : std::string(), status);
    // Marks the age of the oldest kept record; later failures leave it alone, or the patience in
    // append would never run out.
    if (m_unwritten.empty()) {
        m_unwrittenSince = appClock().now();
    }
    // Kept before any attempt on the file, so each failing return below leaves the record for the
    // next call. It carries the time of this call, however late it reaches the file.
    m_unwritten += record.toLine(LineEnd::CrLf);
    if (file == ProtocolFile::Missing) {
        return Written::NoFile;
    }
    // A rewrite in another process is waited for briefly. Holding the guard keeps every rewrite
    // out, so the file's own lock, which anyone who may read the file can take, is not needed.
    // Without the guard (a folder the user may not write to, a protocol of another user) the
    // record is still appended under the file's lock.
    ProtocolGuard guard;
    const ProtocolGuard::Result held = guard.holdForAppend(m_protocolPath);
    if (held == ProtocolGuard::Result::Rewriting) {
        return Written::CannotOpen;
    }
    switch (appendToFile(m_protocolPath, m_unwritten,
                         held == ProtocolGuard::Result::Held ? AppendLock::Guarded : AppendLock::Take)) {
    case AppendResult::Written:
        break;
    case AppendResult::CannotOpen:
        return Written::CannotOpen;
    case AppendResult::WriteFailed:
        return Written::Failed;
    }
    // Reached only when the whole kept text was appended. Since m_ended is set here and not
    // earlier, a failed end record leaves the run open and finish can try again.
    m_unwritten.clear();
    m_ended = status == RecordKind::Exit;
    return Written::Yes;
}

ProtocolGuard::Result TrackingSession::claimRun()
{
    return m_runGuard.holdRun(m_protocolPath);
}

bool TrackingSession::start()
{
    {
        std::lock_guard lock(m_writeMutex);
        // Must come before the append, which would otherwise get AfterEnd and write nothing.
        m_ended = false;
    }
    // The start record names no task, so setCurrent need not record an incomplete choice that
    // follows it.
    m_noTaskRecorded = true;
    const bool written = append(RecordKind::Change, RecordNames::None);
    // A protocol made just now by the append has its guard only from here.
    if (!m_runGuard.held()) {
        claimRun();
    }
    restartClock();
    return written;
}

bool TrackingSession::finish()
{
    if (finished()) {
        return true;
    }
    const bool written = append(RecordKind::Exit, RecordNames::None);
    restartClock();
    return written;
}

bool TrackingSession::finishQuietly()
{
    std::lock_guard lock(m_writeMutex);
    // Present skips the check and creation done in append, which may involve the prompter.
    // AfterEnd counts as success because the end record is already in the file.
    const Written written = write(RecordKind::Exit, RecordNames::None, ProtocolFile::Present);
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
    // start has just set this flag, but the next record names both project and task. setCurrent
    // could not write it, as it ignores unchanged names.
    m_noTaskRecorded = false;
    // The append stands first so that it runs even when start failed; it then carries the kept
    // start record along, though the result stays false.
    return append(RecordKind::Change, RecordNames::Current) && written;
}

void TrackingSession::setUserName(const std::string& name)
{
    // write reads the name under this mutex, possibly on another thread through finishQuietly.
    std::lock_guard lock(m_writeMutex);
    m_userName = name;
}

bool TrackingSession::writeStatus()
{
    return append(RecordKind::Status, RecordNames::Current);
}

bool TrackingSession::setCurrent(const std::string& newProject, const std::string& newTask)
{
    if (newProject == m_project && newTask == m_task) {
        return false;
    }
    m_project = newProject;
    m_task = newTask;
    // Only the first of several incomplete choices in a row is recorded. After a start, project A
    // without a task gives no record; A with task B gives one; A alone again gives one more;
    // clearing A too gives none. The names are stored in each case, but the clock restarts only
    // with a record.
    if (!m_project.empty() && !m_task.empty()) {
        m_noTaskRecorded = false;
    } else if (m_noTaskRecorded) {
        return false;
    } else {
        m_noTaskRecorded = true;
    }
    append(RecordKind::Change, RecordNames::Current);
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
    // Whole days drop out: 93780 s is 26 h 3 min, so hours are 26 - 24 = 2, minutes 1563 - 1560 =
    // 3, and the text is 02:03.
    const long long hours = d / 3600 - (d / 86400) * 24;
    const long long minutes = d / 60 - (d / 3600) * 60;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", hours, minutes);
    return text;
}

std::string TrackingSession::summaryText() const
{
    // Both names are needed here, while projectText and taskText each judge their own name alone.
    if (!m_project.empty() && !m_task.empty()) {
        return m_project + " / " + m_task + " " + elapsedText();
    }
    return "<нет> " + elapsedText();
}

std::string TrackingSession::projectText(EmptyName empty) const
{
    return empty == EmptyName::Placeholder && m_project.empty() ? std::string("<нет>") : m_project;
}

std::string TrackingSession::taskText(EmptyName empty) const
{
    return empty == EmptyName::Placeholder && m_task.empty() ? std::string("<нет>") : m_task;
}

} // namespace zelta
