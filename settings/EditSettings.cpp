#include "platform/BusyScope.h"
#include "platform/CreateEmptyFile.h"
#include "platform/DataFolder.h"
#include "platform/FileOps.h"
#include "platform/Prompter.h"
#include "protocol/TrackingSession.h"
#include "settings/ConfDlgData.h"
#include "settings/Settings.h"
#include "settings/SettingsDialogRunner.h"
#include "settings/SettingsHost.h"

namespace {

int ShownMinutes(std::int32_t timeout, int defaultMinutes)
{
    return timeout >= 0 ? timeout : defaultMinutes;
}

std::int32_t SwitchedTimeout(bool on, int minutes)
{
    return on ? minutes : 0;
}

} // namespace

bool CSettings::EditSettings()
{
    CBusyScope busy(host.BusyCount());

    CConfDlgData data;
    if (projectsPath.empty() || tasksPath.empty() || protoPath.empty()) {
        const std::string folder = UserDataFolder();
        data.projectsPath = projectsPath.empty() ? folder + "projects.txt" : projectsPath;
        data.tasksPath = tasksPath.empty() ? folder + "tasks.txt" : tasksPath;
        data.protoPath = protoPath.empty() ? folder + "proto.zlg" : protoPath;
    } else {
        data.projectsPath = projectsPath;
        data.tasksPath = tasksPath;
        data.protoPath = protoPath;
    }
    data.userName = userName.empty() ? "Имя пользователя" : userName;
    data.statusMinutes = ShownMinutes(statusTimeout, CConfDlgData::defaultStatusMinutes);
    data.noTaskMinutes = ShownMinutes(noTaskTimeout, CConfDlgData::defaultNoTaskMinutes);
    data.inactiveMinutes = ShownMinutes(inactiveTimeout, CConfDlgData::defaultInactiveMinutes);
    data.inactiveExitMinutes = ShownMinutes(inactiveExitTimeout, CConfDlgData::defaultInactiveExitMinutes);
    data.workingMinutes = ShownMinutes(workingTimeout, CConfDlgData::defaultWorkingMinutes);
    data.firstLaunchProto = firstLaunchProto;
    data.PrepareForDisplay();

    if (!host.SettingsDialogs().RunSettings(data)) {
        return false;
    }

    projectsPath = data.projectsPath;
    tasksPath = data.tasksPath;
    protoPath = data.protoPath;
    userName = data.userName;
    statusTimeout = data.statusMinutes > CConfDlgData::defaultStatusMinutes || data.statusMinutes < 0
                        ? CConfDlgData::defaultStatusMinutes
                        : data.statusMinutes;
    noTaskTimeout = SwitchedTimeout(data.noTaskOn, data.noTaskMinutes);
    inactiveTimeout = SwitchedTimeout(data.inactiveOn, data.inactiveMinutes);
    inactiveExitTimeout = SwitchedTimeout(data.inactiveExitOn, data.inactiveExitMinutes);
    workingTimeout = SwitchedTimeout(data.workingOn, data.workingMinutes);
    firstLaunchProto = data.firstLaunchProto;
    session.SetUserName(userName);
    SaveSettings();

    OfferListFile(projectsPath, 2, "Файл проектов не найден.",
                  "Файл проектов не найден. Попробовать создать?");
    OfferListFile(tasksPath, 3, "Файл задач не найден.", "Файл задач не найден. Попробовать создать?");
    LoadDictionaries();
    return true;
}

void CSettings::OfferListFile(const std::string& path, int readOnlyFrom, const char* notFound,
                              const char* offer)
{
    if (FileExists(path)) {
        return;
    }
    CPrompter& prompter = host.Prompter();
    if (installType >= readOnlyFrom) {
        prompter.Message(notFound, PromptIcon::Information);
    } else if (prompter.Message(offer, PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes) {
        CreateEmptyFile(path, prompter);
    }
}
