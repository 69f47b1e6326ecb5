/*
 * Lets the user change the settings, the two lists and the shortcuts, and keeps the stored and the
 * running state in step. Each edit works on a copy that replaces the shared objects only after the
 * dialog ended with OK. Settings and shortcuts are replaced first and then saved, whereas a list
 * must reach its file before the list in memory changes. The constructor keeps references, so the
 * four objects must outlive the editor.
 */
#include "settings/SettingsEditor.h"

#include "interaction/BusyScope.h"
#include "interaction/CreateEmptyFile.h"
#include "interaction/Prompter.h"
#include "platform/AccountName.h"
#include "platform/DataFolder.h"
#include "platform/FileOps.h"
#include "protocol/LineFormat.h"
#include "protocol/TrackingSession.h"
#include "settings/ListStore.h"
#include "settings/Settings.h"
#include "settings/SettingsDialogData.h"
#include "settings/SettingsDialogRunner.h"
#include "settings/SettingsHost.h"

namespace zelta {

namespace {

// Only a negative time-out, one never set, takes the default. A stored 0 passes through for
// prepareForDisplay to show as off: for the working time-out, -1 shows 60 switched on, 0 shows 60
// switched off.
int shownMinutes(std::int32_t timeout, int defaultMinutes)
{
    return timeout >= 0 ? timeout : defaultMinutes;
}

std::int32_t switchedTimeout(bool on, int minutes)
{
    return on ? minutes : 0;
}

} // namespace

SettingsEditor::SettingsEditor(Settings& settings, ListStore& lists, TrackingSession& session,
                               SettingsHost& host)
    : m_settings(settings), m_lists(lists), m_session(session), m_host(host)
{
}

// False only when the settings were incomplete and the dialog did not end with OK. The lists are
// loaded here only by way of the dialog; with complete settings just the user name is passed on.
bool SettingsEditor::load()
{
    m_settings.load(m_host.profile());
    if (m_settings.isIncomplete()) {
        return editSettings();
    }
    m_session.setUserName(m_settings.userName);
    return true;
}

bool SettingsEditor::save()
{
    return m_settings.save(m_host.profile());
}

bool SettingsEditor::loadLists()
{
    // The lists are replaced even when this reports errors: one that could not be read is then
    // empty, the other is loaded.
    const std::string errors = m_lists.load(m_settings.projectsPath, m_settings.tasksPath);
    if (errors.empty()) {
        return true;
    }
    m_host.prompter().message("Ошибка загрузки конфигурации:\r\n" + errors, PromptIcon::Warning);
    return false;
}

bool SettingsEditor::editSettings()
{
    // Lives until the function returns, so it also spans the prompts that follow the dialog.
    BusyScope busy(m_host.busyCount());
    Settings& settings = m_settings;

    SettingsDialogData data;
    // One missing path is enough to ask for the folder, but each path already set is kept. The
    // names are appended directly, so the folder has to end with a separator.
    if (settings.projectsPath.empty() || settings.tasksPath.empty() || settings.protocolPath.empty()) {
        const std::string folder = userDataFolder();
        data.projectsPath = settings.projectsPath.empty() ? folder + "projects.txt" : settings.projectsPath;
        data.tasksPath = settings.tasksPath.empty() ? folder + "tasks.txt" : settings.tasksPath;
        data.protocolPath = settings.protocolPath.empty() ? folder + "proto.zlg" : settings.protocolPath;
    } else {
        data.projectsPath = settings.projectsPath;
        data.tasksPath = settings.tasksPath;
        data.protocolPath = settings.protocolPath;
    }
    // Whatever the field proposes goes into every record after a plain OK: the account's own name,
    // never a placeholder.
    data.userName = settings.userName.empty() ? accountDisplayName() : settings.userName;
    data.statusMinutes = shownMinutes(settings.statusTimeout, SettingsDialogData::defaultStatusMinutes);
    data.noTaskMinutes = shownMinutes(settings.noTaskTimeout, SettingsDialogData::defaultNoTaskMinutes);
    data.inactiveMinutes = shownMinutes(settings.inactiveTimeout, SettingsDialogData::defaultInactiveMinutes);
    data.inactiveExitMinutes =
        shownMinutes(settings.inactiveExitTimeout, SettingsDialogData::defaultInactiveExitMinutes);
    data.workingMinutes = shownMinutes(settings.workingTimeout, SettingsDialogData::defaultWorkingMinutes);
    data.firstLaunchProtocol = settings.firstLaunchProtocol;
    // Needs the minutes filled in above, because it derives the switches from them.
    data.prepareForDisplay();

    // Nothing in the settings has changed up to here, so leaving now needs no undoing.
    if (!m_host.settingsDialogs().runSettings(data)) {
        return false;
    }

    settings.projectsPath = data.projectsPath;
    settings.tasksPath = data.tasksPath;
    settings.protocolPath = data.protocolPath;
    settings.userName = data.userName;
    // Keeps 0 to 30, both ends included: 12 stays, 31 and -1 become 30.
    settings.statusTimeout =
        data.statusMinutes > SettingsDialogData::defaultStatusMinutes || data.statusMinutes < 0
            ? SettingsDialogData::defaultStatusMinutes
            : data.statusMinutes;
    // Minutes behind a switch that is off are not kept: 45 entered with the switch off is stored
    // as 0 and shows as the default next time.
    settings.noTaskTimeout = switchedTimeout(data.noTaskOn, data.noTaskMinutes);
    settings.inactiveTimeout = switchedTimeout(data.inactiveOn, data.inactiveMinutes);
    settings.inactiveExitTimeout = switchedTimeout(data.inactiveExitOn, data.inactiveExitMinutes);
    settings.workingTimeout = switchedTimeout(data.workingOn, data.workingMinutes);
    settings.firstLaunchProtocol = data.firstLaunchProtocol;
    m_session.setUserName(settings.userName);
    // Saved before the prompts below, and a failed save does not stop the rest.
    save();

    offerListFile(settings.projectsPath, 2, "Файл проектов не найден.",
                  "Файл проектов не найден. Попробовать создать?");
    offerListFile(settings.tasksPath, 3, "Файл задач не найден.",
                  "Файл задач не найден. Попробовать создать?");
    // Runs after the offers so that a newly created file is found. A list that cannot be read is
    // reported there and does not change the result, as the dialog was confirmed.
    loadLists();
    return true;
}

void SettingsEditor::offerListFile(const std::string& path, int readOnlyFrom, const char* notFound,
                                   const char* offer)
{
    if (fileExists(path)) {
        return;
    }
    Prompter& prompter = m_host.prompter();
    // readOnlyFrom is the lowest installType that may not edit the list. With type 2 a missing
    // project file (2) is only reported, while creating a missing task file (3) is still offered.
    if (m_settings.installType >= readOnlyFrom) {
        prompter.message(notFound, PromptIcon::Information);
    } else if (prompter.message(offer, PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes) {
        createEmptyFile(path, prompter);
    }
}

bool SettingsEditor::editProjectList()
{
    std::optional<std::vector<std::string>> edited =
        editList(m_lists.projects(), m_settings.projectsPath, 2, "Редактирование списка проектов",
                 "Не удалось загрузить список проектов из ", "Не удалось сохранить список проектов в ");
    if (!edited) {
        return false;
    }
    // Reached only once the file has been written, so a failed save leaves the list in memory as
    // it was.
    m_lists.setProjects(std::move(*edited));
    return true;
}

bool SettingsEditor::editTaskList()
{
    std::optional<std::vector<std::string>> edited =
        editList(m_lists.tasks(), m_settings.tasksPath, 3, "Редактирование списка задач",
                 "Не удалось загрузить список задач из ", "Не удалось сохранить список задач в ");
    if (!edited) {
        return false;
    }
    m_lists.setTasks(std::move(*edited));
    return true;
}

// Gives the new sorted list, or nothing when it is read-only, cannot be read, was cancelled, is
// unchanged or cannot be written; the caller then keeps its list.
std::optional<std::vector<std::string>> SettingsEditor::editList(const std::vector<std::string>& current,
                                                                 const std::string& path, int readOnlyFrom,
                                                                 const char* caption, const char* loadFailed,
                                                                 const char* saveFailed)
{
    if (m_settings.installType >= readOnlyFrom) {
        return std::nullopt;
    }
    std::vector<std::string> edited;
    // Editing starts from the file, not from current, so entries changed on disk since loading are
    // shown.
    if (!ListStore::readListFile(edited, path)) {
        m_host.prompter().message(loadFailed + path, PromptIcon::Warning);
        return std::nullopt;
    }
    BusyScope busy(m_host.busyCount());
    if (!m_host.settingsDialogs().runListEditor(caption, edited)) {
        return std::nullopt;
    }
    // Compares with the list in memory, which may differ from what the file held when the editor
    // opened.
    if (sameItems(current, edited)) {
        return std::nullopt;
    }
    if (!ListStore::writeListFile(edited, path)) {
        m_host.prompter().message(saveFailed + path, PromptIcon::Warning);
        return std::nullopt;
    }
    // Sorted after writing: the file keeps the order the editor returned, while the list in memory
    // is sorted.
    ListStore::sortList(edited);
    return edited;
}

bool SettingsEditor::editShortcuts(int slot)
{
    BusyScope busy(m_host.busyCount());
    // The dialog gets a copy of all the slots, so leaving it without OK discards changes to every
    // one of them, not just to slot.
    ShortcutSlots edited = m_settings.shortcuts;
    if (!m_host.settingsDialogs().runShortcuts(slot, edited)) {
        return false;
    }
    m_settings.shortcuts = edited;
    save();
    return true;
}

} // namespace zelta
