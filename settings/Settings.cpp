#include "settings/Settings.h"

#include "platform/BusyScope.h"
#include "platform/Profile.h"
#include "protocol/TrackingSession.h"
#include "settings/SettingsDialogRunner.h"
#include "settings/SettingsHost.h"

#include <algorithm>
#include <limits>

namespace {

const char* const pathsSection = "Paths";
const char* const configSection = "Config";
const char* const shortcutSection = "Shortcut";
const char* const recentSection = "MRU";

struct TimeoutValue
{
    const char* name;
    std::int32_t CSettings::*field;
};

// In the order the profile is read and written.
const TimeoutValue timeoutValues[] = {
    {"StatusTimeout", &CSettings::statusTimeout},
    {"NoTaskTimeout", &CSettings::noTaskTimeout},
    {"InactiveTimeout", &CSettings::inactiveTimeout},
    {"InactiveExitTimeout", &CSettings::inactiveExitTimeout},
    {"WorkingTimeout", &CSettings::workingTimeout},
};

std::string ProfileText(const CProfile& profile, const char* section, const std::string& name)
{
    std::string value;
    profile.ReadString(section, name, value);
    return value;
}

std::int32_t ProfileNumber(const CProfile& profile, const char* section, const std::string& name,
                           std::int32_t missing)
{
    std::int32_t value = missing;
    return profile.ReadNumber(section, name, value) ? value : missing;
}

void ReadRecent(const CProfile& profile, const std::string& prefix, std::vector<std::string>& recent)
{
    recent.clear();
    for (int i = 0; i < CSettings::recentLimit; ++i) {
        std::string text;
        if (!profile.ReadString(recentSection, prefix + std::to_string(i), text) || text.empty()) {
            break;
        }
        recent.push_back(text);
    }
}

void WriteRecent(CProfile& profile, const std::string& prefix, const std::vector<std::string>& recent)
{
    const size_t count = std::min(recent.size(), static_cast<size_t>(CSettings::recentLimit));
    for (size_t i = 0; i < count; ++i) {
        profile.WriteString(recentSection, prefix + std::to_string(i), recent[i]);
    }
}

int Saturated(std::int64_t value)
{
    return static_cast<int>(std::min<std::int64_t>(value, std::numeric_limits<int>::max()));
}

} // namespace

CSettings::CSettings(CTrackingSession& session, CSettingsHost& host) : session(session), host(host) {}

int CSettings::PeriodSeconds(std::int32_t minutes)
{
    return minutes > 0 ? Saturated(std::int64_t{minutes} * 60) : -1;
}

int CSettings::InactiveExitMilliseconds() const
{
    return inactiveExitTimeout > 0 ? Saturated(std::int64_t{inactiveExitTimeout} * 60000) : 0;
}

bool CSettings::LoadSettings()
{
    const CProfile& profile = host.Profile();
    projectsPath = ProfileText(profile, pathsSection, "Projects");
    tasksPath = ProfileText(profile, pathsSection, "Tasks");
    protoPath = ProfileText(profile, pathsSection, "Proto");
    userName = ProfileText(profile, configSection, "UserName");
    for (const TimeoutValue& timeout : timeoutValues) {
        this->*timeout.field = ProfileNumber(profile, configSection, timeout.name, -1);
    }
    // Only a stored 1 sets a flag.
    firstLaunchProto = ProfileNumber(profile, configSection, "FirstLaunchProto", 10) == 1;
    topmost = ProfileNumber(profile, configSection, "Topmost", 10) == 1;
    ReadInstallType();
    for (int i = 0; i < shortcutCount; ++i) {
        const std::string slot = std::to_string(i);
        shortcuts[static_cast<size_t>(i)].project = ProfileText(profile, shortcutSection, slot + "proj");
        shortcuts[static_cast<size_t>(i)].task = ProfileText(profile, shortcutSection, slot + "task");
        shortcuts[static_cast<size_t>(i)].icon = ProfileNumber(profile, shortcutSection, slot + "img", -1);
    }
    ReadRecent(profile, "Proj", recentProjects);
    ReadRecent(profile, "Task", recentTasks);

    if (IsIncomplete()) {
        return EditSettings();
    }
    session.SetUserName(userName);
    return true;
}

bool CSettings::IsIncomplete() const
{
    if (projectsPath.empty() || tasksPath.empty() || protoPath.empty() || userName.empty()) {
        return true;
    }
    return std::any_of(std::begin(timeoutValues), std::end(timeoutValues),
                       [this](const TimeoutValue& timeout) { return this->*timeout.field < 0; });
}

bool CSettings::ReadInstallType()
{
    installType = 3;
    std::int32_t value = 0;
    if (!host.Profile().ReadMachineNumber("InstallType", value)) {
        return false;
    }
    const auto asUnsigned = static_cast<std::uint32_t>(value);
    if (asUnsigned >= 1 && asUnsigned <= 3) {
        installType = static_cast<int>(asUnsigned);
    }
    return true;
}

bool CSettings::SaveSettings()
{
    CProfile& profile = host.Profile();
    bool ok = true;
    ok = profile.WriteString(pathsSection, "Projects", projectsPath) && ok;
    ok = profile.WriteString(pathsSection, "Tasks", tasksPath) && ok;
    ok = profile.WriteString(pathsSection, "Proto", protoPath) && ok;
    ok = profile.WriteString(configSection, "UserName", userName) && ok;
    for (const TimeoutValue& timeout : timeoutValues) {
        ok = profile.WriteNumber(configSection, timeout.name, this->*timeout.field) && ok;
    }
    ok = profile.WriteNumber(configSection, "FirstLaunchProto", firstLaunchProto ? 1 : 0) && ok;
    ok = profile.WriteNumber(configSection, "Topmost", topmost ? 1 : 0) && ok;
    for (int i = 0; i < shortcutCount; ++i) {
        const std::string slot = std::to_string(i);
        const CShortcut& shortcut = shortcuts[static_cast<size_t>(i)];
        profile.WriteString(shortcutSection, slot + "proj", shortcut.project);
        profile.WriteString(shortcutSection, slot + "task", shortcut.task);
        profile.WriteNumber(shortcutSection, slot + "img", shortcut.icon);
    }
    WriteRecent(profile, "Proj", recentProjects);
    WriteRecent(profile, "Task", recentTasks);
    // The writes reach the store here; if that fails, none of them lasted.
    return profile.Flush() && ok;
}

bool CSettings::IsShortcutValid(int i) const
{
    if (i < 0 || i >= shortcutCount) {
        return false;
    }
    const CShortcut& shortcut = shortcuts[static_cast<size_t>(i)];
    return std::find(projects.begin(), projects.end(), shortcut.project) != projects.end() &&
           std::find(tasks.begin(), tasks.end(), shortcut.task) != tasks.end();
}

CShortcut CSettings::GetShortcut(int i) const
{
    if (i < 0 || i >= shortcutCount) {
        return CShortcut();
    }
    return shortcuts[static_cast<size_t>(i)];
}

std::string CSettings::ShortcutText(int i) const
{
    if (!IsShortcutValid(i)) {
        return "<нет>";
    }
    const CShortcut& shortcut = shortcuts[static_cast<size_t>(i)];
    return shortcut.project + " / " + shortcut.task;
}

const CIconBitmap* CSettings::ShortcutBitmap(int i, bool colour) const
{
    if (i < 0 || i >= shortcutCount) {
        return nullptr;
    }
    return host.GetIconBitmap(shortcuts[static_cast<size_t>(i)].icon, colour);
}

const CIconBitmap* CSettings::IconBitmap(int index, bool colour) const
{
    return host.GetIconBitmap(index, colour);
}

bool CSettings::EditShortcuts(int slot)
{
    CBusyScope busy(host.BusyCount());
    CShortcutSlots edited = shortcuts;
    if (!host.SettingsDialogs().RunShortcuts(slot, edited)) {
        return false;
    }
    shortcuts = edited;
    SaveSettings();
    return true;
}
