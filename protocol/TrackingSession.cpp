#include "protocol/TrackingSession.h"

#include "editor/ProtoEditData.h"
#include "platform/BusyScope.h"
#include "platform/Clock.h"
#include "platform/DialogRunner.h"
#include "platform/FileOps.h"
#include "platform/Prompter.h"
#include "platform/TextMessageView.h"
#include "protocol/ProtoReader.h"
#include "protocol/ProtoRecord.h"
#include "protocol/SessionHost.h"
#include "settings/CreateEmptyFile.h"

#include <cstdio>

namespace {

const char* const notSaved = ".\r\nИзменения не сохранены.";

// What was appended to the file at path since seen was read from it: the program's own records
// (status marks, a change from the tray menu) written while the editor was open. When the file
// changed in any other way, the user decides whether it is replaced; false when it is to be kept
// or its guard cannot be had. On true, guard is held from this last look at the file on, so
// nobody rewrites it before the caller does; it is never held while a box is open, so the
// program's own records written meanwhile do not wait for it.
bool AppendedSince(const std::string& path, std::string seen, std::string& appended, CPrompter& prompter,
                   CProtocolGuard& guard)
{
    bool seenExists = true;
    for (;;) {
        if (guard.HoldForRewrite(path, false) != CProtocolGuard::Result::Held) {
            prompter.Message("Не удалось записать протокол в файл " + path + notSaved, PromptIcon::Warning);
            return false;
        }
        std::string current;
        const bool exists = ReadWholeFile(path, current);
        if (exists == seenExists && current.starts_with(seen)) {
            appended = current.substr(seen.size());
            return true;
        }
        guard.Release();
        const std::string question =
            "Файл протокола " + path +
            " был изменен другой программой, пока был открыт редактор.\r\n"
            "Заменить его содержимое отредактированным протоколом?\r\n"
            "Да: изменения, внесенные другой программой, будут потеряны.\r\n"
            "Нет: файл останется как есть, изменения, сделанные в редакторе, не будут сохранены.";
        // A stray Enter must not throw the other program's work away.
        if (prompter.Message(question, PromptIcon::Question, PromptButtons::YesNoDefaultNo) !=
            PromptAnswer::Yes) {
            return false;
        }
        // The box ran a message loop of its own: look again for records written meanwhile.
        seen = std::move(current);
        seenExists = exists;
    }
}

} // namespace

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

bool CTrackingSession::EditProtocol(const std::string& path, std::string& errors)
{
    errors.clear();
    CPrompter& prompter = host.Prompter();
    // The text the editor starts from is kept, so that what the program appends while the editor is
    // open can be told apart from any other change of the file.
    std::string seen;
    if (!ReadWholeFile(path, seen)) {
        prompter.Message("Не удалось открыть файл " + path, PromptIcon::Error);
        return false;
    }
    CProtoReader store;
    store.ReadContent(seen, errors);
    if (!errors.empty()) {
        host.TextMessages().Show(
            "Ошибка при чтении протокола",
            "В связи с внештатным завершением программы, при чтении протокола обнаружены ошибки\r\n" +
                errors);
    }
    store.Compact(false, std::string());

    CProtoEditData data;
    data.user = userName;
    data.projects = host.ProjectDictionary();
    data.tasks = host.TaskDictionary();
    store.CopyWithoutStatus(data.records);
    if (!host.Dialogs().RunProtocolEditor(data)) {
        return true;
    }

    CProtocolGuard guard;
    std::string appended;
    if (!AppendedSince(path, std::move(seen), appended, prompter, guard)) {
        return false;
    }
    const size_t before = store.Count();
    std::string appendedErrors;
    store.AddContent(appended, appendedErrors);
    data.records.insert(data.records.end(), store.Records().begin() + static_cast<std::ptrdiff_t>(before),
                        store.Records().end());
    store.TakeRecords(data.records);
    const bool written = store.Write(path, errors);
    guard.Release();
    if (!written) {
        prompter.Message("Не удалось записать протокол в файл " + path + notSaved, PromptIcon::Warning);
        return false;
    }
    if (!appendedErrors.empty()) {
        errors = "Строки, дописанные в протокол во время редактирования, не прочитаны и сохранены в файле " +
                 CProtoReader::RejectedPath(path) + ":\r\n" + appendedErrors;
    }
    return true;
}
