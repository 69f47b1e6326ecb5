/*
 * Takes the settings through one run of the dialog: they are copied into a data object with the
 * gaps filled, the dialog works on that object, and an OK copies it back. Then the session gets
 * the user name, the settings are saved, missing list files are dealt with and the dictionaries
 * are loaded, in that order. Without an OK the settings stay as they were.
 */
#include "interaction/BusyScope.h"
#include "interaction/CreateEmptyFile.h"
#include "interaction/Prompter.h"
#include "platform/AccountName.h"
#include "platform/DataFolder.h"
#include "platform/FileOps.h"
#include "protocol/TrackingSession.h"
#include "settings/Settings.h"
#include "settings/SettingsDialogData.h"
#include "settings/SettingsDialogRunner.h"
#include "settings/SettingsHost.h"

namespace {

// A negative time-out was never set and takes the default; a stored 0 must pass through, as
// prepareForDisplay reads it as off. With a default of 3, -1 gives 3 and a switch that is on, 0 a
// switch that is off.
int shownMinutes(std::int32_t timeout, int defaultMinutes)
{
    return timeout >= 0 ? timeout : defaultMinutes;
}

std::int32_t switchedTimeout(bool on, int minutes)
{
    return on ? minutes : 0;
}

} // namespace

bool Settings::editSettings()
{
    BusyScope busy(m_host.busyCount());

    SettingsDialogData data;
    if (projectsPath.empty() || tasksPath.empty() || protoPath.empty()) {
        // The file names are appended without a separator, so the folder has to end with one.
        const std::string folder = userDataFolder();
        data.projectsPath = projectsPath.empty() ? folder + "projects.txt" : projectsPath;
        data.tasksPath = tasksPath.empty() ? folder + "tasks.txt" : tasksPath;
        data.protoPath = protoPath.empty() ? folder + "proto.zlg" : protoPath;
    } else {
        data.projectsPath = projectsPath;
        data.tasksPath = tasksPath;
        data.protoPath = protoPath;
    }
    // Whatever the field proposes goes into every record after a plain OK: the account's own name,
    // never a placeholder.
    data.userName = userName.empty() ? accountDisplayName() : userName;
    data.statusMinutes = shownMinutes(statusTimeout, SettingsDialogData::defaultStatusMinutes);
    data.noTaskMinutes = shownMinutes(noTaskTimeout, SettingsDialogData::defaultNoTaskMinutes);
    data.inactiveMinutes = shownMinutes(inactiveTimeout, SettingsDialogData::defaultInactiveMinutes);
    data.inactiveExitMinutes =
        shownMinutes(inactiveExitTimeout, SettingsDialogData::defaultInactiveExitMinutes);
    data.workingMinutes = shownMinutes(workingTimeout, SettingsDialogData::defaultWorkingMinutes);
    data.firstLaunchProto = firstLaunchProto;
    data.prepareForDisplay();

    if (!m_host.settingsDialogs().runSettings(data)) {
        return false;
    }

    projectsPath = data.projectsPath;
    tasksPath = data.tasksPath;
    protoPath = data.protoPath;
    userName = data.userName;
    // Keeps 0 to 30: 12 stays 12, while 31 and -1 both become 30.
    statusTimeout = data.statusMinutes > SettingsDialogData::defaultStatusMinutes || data.statusMinutes < 0
                        ? SettingsDialogData::defaultStatusMinutes
                        : data.statusMinutes;
    // The switch wins over the minutes: off with 45 entered stores 0, so the next run shows the
    // default instead of 45.
    noTaskTimeout = switchedTimeout(data.noTaskOn, data.noTaskMinutes);
    inactiveTimeout = switchedTimeout(data.inactiveOn, data.inactiveMinutes);
    inactiveExitTimeout = switchedTimeout(data.inactiveExitOn, data.inactiveExitMinutes);
    workingTimeout = switchedTimeout(data.workingOn, data.workingMinutes);
    firstLaunchProto = data.firstLaunchProto;
    m_session.setUserName(userName);
    saveSettings();

    offerListFile(projectsPath, 2, "Файл проектов не найден.",
                  "Файл проектов не найден. Попробовать создать?");
    offerListFile(tasksPath, 3, "Файл задач не найден.", "Файл задач не найден. Попробовать создать?");
    // Comes after the offers so that a list file created there is already in place.
    loadDictionaries();
    return true;
}

void Settings::offerListFile(const std::string& path, int readOnlyFrom, const char* notFound,
                             const char* offer)
{
    if (fileExists(path)) {
        return;
    }
    Prompter& prompter = m_host.prompter();
    // With installType 2 a missing project file (limit 2) is only reported, while a missing task
    // file (limit 3) can still be created.
    if (installType >= readOnlyFrom) {
        prompter.message(notFound, PromptIcon::Information);
    } else if (prompter.message(offer, PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes) {
        createEmptyFile(path, prompter);
    }
}
