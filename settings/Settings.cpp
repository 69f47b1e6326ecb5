#include "settings/Settings.h"

#include "interaction/BusyScope.h"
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
    std::int32_t Settings::*field;
};

// In the order the profile is read and written.
const TimeoutValue timeoutValues[] = {
    {"StatusTimeout", &Settings::statusTimeout},     {"NoTaskTimeout", &Settings::noTaskTimeout},
    {"InactiveTimeout", &Settings::inactiveTimeout}, {"InactiveExitTimeout", &Settings::inactiveExitTimeout},
    {"WorkingTimeout", &Settings::workingTimeout},
};

std::string profileText(const Profile& profile, const char* section, const std::string& name)
{
    std::string value;
    profile.readString(section, name, value);
    return value;
}

std::int32_t profileNumber(const Profile& profile, const char* section, const std::string& name,
                           std::int32_t missing)
{
    std::int32_t value = missing;
    return profile.readNumber(section, name, value) ? value : missing;
}

void readRecent(const Profile& profile, const std::string& prefix, std::vector<std::string>& recent)
{
    recent.clear();
    for (int i = 0; i < Settings::recentLimit; ++i) {
        std::string text;
        if (!profile.readString(recentSection, prefix + std::to_string(i), text) || text.empty()) {
            break;
        }
        recent.push_back(text);
    }
}

void writeRecent(Profile& profile, const std::string& prefix, const std::vector<std::string>& recent)
{
    const size_t count = std::min(recent.size(), static_cast<size_t>(Settings::recentLimit));
    for (size_t i = 0; i < count; ++i) {
        profile.writeString(recentSection, prefix + std::to_string(i), recent[i]);
    }
}

int saturated(std::int64_t value)
{
    return static_cast<int>(std::min<std::int64_t>(value, std::numeric_limits<int>::max()));
}

} // namespace

Settings::Settings(TrackingSession& session, SettingsHost& host) : m_session(session), m_host(host) {}

int Settings::periodSeconds(std::int32_t minutes)
{
    return minutes > 0 ? saturated(std::int64_t{minutes} * 60) : -1;
}

int Settings::inactiveExitMilliseconds() const
{
    return inactiveExitTimeout > 0 ? saturated(std::int64_t{inactiveExitTimeout} * 60000) : 0;
}

bool Settings::loadSettings()
{
    const Profile& profile = m_host.profile();
    projectsPath = profileText(profile, pathsSection, "Projects");
    tasksPath = profileText(profile, pathsSection, "Tasks");
    protoPath = profileText(profile, pathsSection, "Proto");
    userName = profileText(profile, configSection, "UserName");
    for (const TimeoutValue& timeout : timeoutValues) {
        this->*timeout.field = profileNumber(profile, configSection, timeout.name, -1);
    }
    // Only a stored 1 sets a flag.
    firstLaunchProto = profileNumber(profile, configSection, "FirstLaunchProto", 10) == 1;
    topmost = profileNumber(profile, configSection, "Topmost", 10) == 1;
    readInstallType();
    for (int i = 0; i < shortcutCount; ++i) {
        const std::string slot = std::to_string(i);
        shortcuts[static_cast<size_t>(i)].project = profileText(profile, shortcutSection, slot + "proj");
        shortcuts[static_cast<size_t>(i)].task = profileText(profile, shortcutSection, slot + "task");
        shortcuts[static_cast<size_t>(i)].icon = profileNumber(profile, shortcutSection, slot + "img", -1);
    }
    readRecent(profile, "Proj", recentProjects);
    readRecent(profile, "Task", recentTasks);

    if (isIncomplete()) {
        return editSettings();
    }
    m_session.setUserName(userName);
    return true;
}

bool Settings::isIncomplete() const
{
    if (projectsPath.empty() || tasksPath.empty() || protoPath.empty() || userName.empty()) {
        return true;
    }
    return std::any_of(std::begin(timeoutValues), std::end(timeoutValues),
                       [this](const TimeoutValue& timeout) { return this->*timeout.field < 0; });
}

bool Settings::readInstallType()
{
    installType = 3;
    std::int32_t value = 0;
    if (!m_host.profile().readMachineNumber("InstallType", value)) {
        return false;
    }
    const auto asUnsigned = static_cast<std::uint32_t>(value);
    if (asUnsigned >= 1 && asUnsigned <= 3) {
        installType = static_cast<int>(asUnsigned);
    }
    return true;
}

bool Settings::saveSettings()
{
    Profile& profile = m_host.profile();
    bool ok = true;
    ok = profile.writeString(pathsSection, "Projects", projectsPath) && ok;
    ok = profile.writeString(pathsSection, "Tasks", tasksPath) && ok;
    ok = profile.writeString(pathsSection, "Proto", protoPath) && ok;
    ok = profile.writeString(configSection, "UserName", userName) && ok;
    for (const TimeoutValue& timeout : timeoutValues) {
        ok = profile.writeNumber(configSection, timeout.name, this->*timeout.field) && ok;
    }
    ok = profile.writeNumber(configSection, "FirstLaunchProto", firstLaunchProto ? 1 : 0) && ok;
    ok = profile.writeNumber(configSection, "Topmost", topmost ? 1 : 0) && ok;
    for (int i = 0; i < shortcutCount; ++i) {
        const std::string slot = std::to_string(i);
        const Shortcut& shortcut = shortcuts[static_cast<size_t>(i)];
        profile.writeString(shortcutSection, slot + "proj", shortcut.project);
        profile.writeString(shortcutSection, slot + "task", shortcut.task);
        profile.writeNumber(shortcutSection, slot + "img", shortcut.icon);
    }
    writeRecent(profile, "Proj", recentProjects);
    writeRecent(profile, "Task", recentTasks);
    // The writes reach the store here; if that fails, none of them lasted.
    return profile.flush() && ok;
}

bool Settings::isShortcutValid(int i) const
{
    if (i < 0 || i >= shortcutCount) {
        return false;
    }
    const Shortcut& shortcut = shortcuts[static_cast<size_t>(i)];
    return std::find(projects.begin(), projects.end(), shortcut.project) != projects.end() &&
           std::find(tasks.begin(), tasks.end(), shortcut.task) != tasks.end();
}

Shortcut Settings::getShortcut(int i) const
{
    if (i < 0 || i >= shortcutCount) {
        return Shortcut();
    }
    return shortcuts[static_cast<size_t>(i)];
}

std::string Settings::shortcutText(int i) const
{
    if (!isShortcutValid(i)) {
        return "<нет>";
    }
    const Shortcut& shortcut = shortcuts[static_cast<size_t>(i)];
    return shortcut.project + " / " + shortcut.task;
}

const IconBitmap* Settings::shortcutBitmap(int i, bool colour) const
{
    if (i < 0 || i >= shortcutCount) {
        return nullptr;
    }
    return m_host.getIconBitmap(shortcuts[static_cast<size_t>(i)].icon, colour);
}

const IconBitmap* Settings::iconBitmap(int index, bool colour) const
{
    return m_host.getIconBitmap(index, colour);
}

bool Settings::editShortcuts(int slot)
{
    BusyScope busy(m_host.busyCount());
    ShortcutSlots edited = shortcuts;
    if (!m_host.settingsDialogs().runShortcuts(slot, edited)) {
        return false;
    }
    shortcuts = edited;
    saveSettings();
    return true;
}
