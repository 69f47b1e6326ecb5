#include "editor/EditProtocol.h"

#include "editor/EditorDialogRunner.h"
#include "editor/EditorHost.h"
#include "editor/ProtocolEditorData.h"
#include "interaction/Prompter.h"
#include "interaction/TextMessageView.h"
#include "platform/FileOps.h"
#include "platform/ProtocolGuard.h"
#include "protocol/ProtocolReader.h"

namespace zelta {

namespace {

const char* const notSaved = ".\r\nИзменения не сохранены.";

// What was appended to the file at path since seen was read from it: the program's own records
// (status marks, a change from the tray menu) written while the editor was open. When the file
// changed in any other way, the user decides whether it is replaced; false when it is to be kept
// or its guard cannot be had. On true, guard is held from this last look at the file on, so
// nobody rewrites it before the caller does; it is never held while a box is open, so the
// program's own records written meanwhile do not wait for it.
bool appendedSince(const std::string& path, std::string seen, std::string& appended, Prompter& prompter,
                   ProtocolGuard& guard)
{
    bool seenExists = true;
    for (;;) {
        if (guard.holdForRewrite(path, ProtocolGuard::RunningProgram::Allowed) !=
            ProtocolGuard::Result::Held) {
            prompter.message("Не удалось записать протокол в файл " + path + notSaved, PromptIcon::Warning);
            return false;
        }
        std::string current;
        const bool exists = readWholeFile(path, current);
        if (exists == seenExists && current.starts_with(seen)) {
            appended = current.substr(seen.size());
            return true;
        }
        guard.release();
        const std::string question =
            "Файл протокола " + path +
            " был изменен другой программой, пока был открыт редактор.\r\n"
            "Заменить его содержимое отредактированным протоколом?\r\n"
            "Да: изменения, внесенные другой программой, будут потеряны.\r\n"
            "Нет: файл останется как есть, изменения, сделанные в редакторе, не будут сохранены.";
        // A stray Enter must not throw the other program's work away.
        if (prompter.message(question, PromptIcon::Question, PromptButtons::YesNoDefaultNo) !=
            PromptAnswer::Yes) {
            return false;
        }
        // The box ran a message loop of its own: look again for records written meanwhile.
        seen = std::move(current);
        seenExists = exists;
    }
}

} // namespace

bool editProtocol(EditorHost& host, const std::string& user, const std::string& path, std::string& errors)
{
    errors.clear();
    Prompter& prompter = host.prompter();
    // The text the editor starts from is kept, so that what the program appends while the editor is
    // open can be told apart from any other change of the file.
    std::string seen;
    if (!readWholeFile(path, seen)) {
        prompter.message("Не удалось открыть файл " + path, PromptIcon::Error);
        return false;
    }
    ProtocolReader store;
    store.readContent(seen, errors);
    if (!errors.empty()) {
        host.textMessages().show(
            "Ошибка при чтении протокола",
            "В связи с внештатным завершением программы, при чтении протокола обнаружены ошибки\r\n" +
                errors);
    }
    store.compact(ProtocolReader::OpenRun::Keep, std::string());

    ProtocolEditorData data;
    data.user = user;
    data.projects = host.projectDictionary();
    data.tasks = host.taskDictionary();
    store.copyWithoutStatus(data.records);
    if (!host.editorDialogs().runProtocolEditor(data)) {
        return true;
    }

    ProtocolGuard guard;
    std::string appended;
    if (!appendedSince(path, std::move(seen), appended, prompter, guard)) {
        return false;
    }
    const size_t before = store.count();
    std::string appendedErrors;
    store.addContent(appended, appendedErrors);
    for (size_t i = before; i < store.count(); ++i) {
        data.records.push_back(store.record(i));
    }
    store.takeRecords(data.records);
    const bool written = store.write(path, errors);
    guard.release();
    if (!written) {
        prompter.message("Не удалось записать протокол в файл " + path + notSaved, PromptIcon::Warning);
        return false;
    }
    if (!appendedErrors.empty()) {
        errors = "Строки, дописанные в протокол во время редактирования, не прочитаны и сохранены в файле " +
                 ProtocolReader::rejectedPath(path) + ":\r\n" + appendedErrors;
    }
    return true;
}

} // namespace zelta
