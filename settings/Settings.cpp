/*
 * Moves the settings between memory and the profile and derives timer periods from the stored
 * minutes. A value the profile lacks is loaded as an empty text or -1, and isIncomplete looks for
 * exactly these marks to tell whether the dialog is needed. The time-outs go through one table
 * that loading, saving and the completeness check share. The install type is read from the
 * machine-wide value and takes no part in saving.
 */
#include "settings/Settings.h"

#include "platform/Profile.h"

#include <algorithm>
#include <limits>

namespace zelta {

namespace {

const char* const pathsSection = "Paths";
const char* const configSection = "Config";
const char* const shortcutSection = "Shortcut";
const char* const recentSection = "MRU";

// Ties a profile name to its member, so a time-out added to the table is loaded, saved and checked
// by isIncomplete without further code.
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
    // Returns missing itself after a failed read, so nothing depends on what the call left in
    // value.
    return profile.readNumber(section, name, value) ? value : missing;
}

void readRecent(const Profile& profile, const std::string& prefix, std::vector<std::string>& recent)
{
    recent.clear();
    for (int i = 0; i < Settings::recentLimit; ++i) {
        std::string text;
        // The first missing or empty entry ends the list: with entries 0, 1 and 3 stored, only 0
        // and 1 are read.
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

// Moves text to the front without duplicates. With A B C D E stored, adding C gives C A B D E, and
// adding F gives F A B C D, the last entry dropping out.
void addRecent(std::vector<std::string>& recent, const std::string& text)
{
    const auto found = std::find(recent.begin(), recent.end(), text);
    // In an empty list begin and end are equal, so the second test is what lets the first entry be
    // inserted.
    if (found == recent.begin() && found != recent.end()) {
        return;
    }
    if (found != recent.end()) {
        recent.erase(found);
    }
    recent.insert(recent.begin(), text);
    if (recent.size() > static_cast<size_t>(Settings::recentLimit)) {
        recent.resize(static_cast<size_t>(Settings::recentLimit));
    }
}

// Cuts only at the top; the callers pass products of positive minutes, so no lower limit is
// needed.
int saturated(std::int64_t value)
{
    return static_cast<int>(std::min<std::int64_t>(value, std::numeric_limits<int>::max()));
}

// Zero and negative minutes both give -1. The product is formed in 64 bits: 30 minutes give 1800,
// while 40000000 give 2400000000, which is cut to 2147483647.
int periodSeconds(std::int32_t minutes)
{
    return minutes > 0 ? saturated(std::int64_t{minutes} * 60) : -1;
}

} // namespace

void Settings::load(const Profile& profile)
{
    projectsPath = profileText(profile, pathsSection, "Projects");
    tasksPath = profileText(profile, pathsSection, "Tasks");
    protocolPath = profileText(profile, pathsSection, "Proto");
    userName = profileText(profile, configSection, "UserName");
    for (const TimeoutValue& timeout : timeoutValues) {
        // The fallback -1 keeps "never set" apart from a stored 0, which means off.
        this->*timeout.field = profileNumber(profile, configSection, timeout.name, -1);
    }
    // Only a stored 1 sets a flag.
    firstLaunchProtocol = profileNumber(profile, configSection, "FirstLaunchProto", 10) == 1;
    // The fallback only has to differ from 1, so a missing value reads as false.
    topmost = profileNumber(profile, configSection, "Topmost", 10) == 1;
    readInstallType(profile);
    for (int i = 0; i < shortcutCount; ++i) {
        const std::string slot = std::to_string(i);
        Shortcut& stored = shortcuts[static_cast<size_t>(i)];
        stored.project = profileText(profile, shortcutSection, slot + "proj");
        stored.task = profileText(profile, shortcutSection, slot + "task");
        stored.icon = profileNumber(profile, shortcutSection, slot + "img", -1);
    }
    readRecent(profile, "Proj", recentProjects);
    readRecent(profile, "Task", recentTasks);
}

bool Settings::save(Profile& profile) const
{
    bool ok = true;
    // The write stands to the left of && so that it still runs when an earlier one has failed.
    ok = profile.writeString(pathsSection, "Projects", projectsPath) && ok;
    ok = profile.writeString(pathsSection, "Tasks", tasksPath) && ok;
    ok = profile.writeString(pathsSection, "Proto", protocolPath) && ok;
    ok = profile.writeString(configSection, "UserName", userName) && ok;
    for (const TimeoutValue& timeout : timeoutValues) {
        ok = profile.writeNumber(configSection, timeout.name, this->*timeout.field) && ok;
    }
    ok = profile.writeNumber(configSection, "FirstLaunchProto", firstLaunchProtocol ? 1 : 0) && ok;
    ok = profile.writeNumber(configSection, "Topmost", topmost ? 1 : 0) && ok;
    for (int i = 0; i < shortcutCount; ++i) {
        const std::string slot = std::to_string(i);
        const Shortcut& stored = shortcuts[static_cast<size_t>(i)];
        profile.writeString(shortcutSection, slot + "proj", stored.project);
        profile.writeString(shortcutSection, slot + "task", stored.task);
        profile.writeNumber(shortcutSection, slot + "img", stored.icon);
    }
    writeRecent(profile, "Proj", recentProjects);
    writeRecent(profile, "Task", recentTasks);
    // The writes reach the store here; if that fails, none of them lasted.
    return profile.flush() && ok;
}

bool Settings::readInstallType(const Profile& profile)
{
    // Set before reading, so a missing or out-of-range value leaves the most restricted type.
    installType = 3;
    std::int32_t value = 0;
    if (!profile.readMachineNumber("InstallType", value)) {
        return false;
    }
    // A negative number becomes a large unsigned one, -1 turning into 4294967295, and fails the
    // range test. The result is still true then, because a value was read.
    const auto asUnsigned = static_cast<std::uint32_t>(value);
    if (asUnsigned >= 1 && asUnsigned <= 3) {
        installType = static_cast<int>(asUnsigned);
    }
    return true;
}

bool Settings::isIncomplete() const
{
    if (projectsPath.empty() || tasksPath.empty() || protocolPath.empty() || userName.empty()) {
        return true;
    }
    // A time-out of 0 counts as set; only a negative one makes the settings incomplete.
    return std::any_of(std::begin(timeoutValues), std::end(timeoutValues),
                       [this](const TimeoutValue& timeout) { return this->*timeout.field < 0; });
}

int Settings::statusPeriodSeconds() const
{
    return periodSeconds(statusTimeout);
}

int Settings::noTaskPeriodSeconds() const
{
    return periodSeconds(noTaskTimeout);
}

int Settings::inactivePeriodSeconds() const
{
    return periodSeconds(inactiveTimeout);
}

int Settings::inactiveExitMilliseconds() const
{
    // Milliseconds reach the limit far sooner than seconds: 35791 minutes still fit in an int,
    // 35792 are cut. Here off is 0, not the -1 of the other periods.
    return inactiveExitTimeout > 0 ? saturated(std::int64_t{inactiveExitTimeout} * 60000) : 0;
}

int Settings::workingPeriodSeconds() const
{
    return periodSeconds(workingTimeout);
}

Shortcut Settings::shortcut(int slot) const
{
    // Checked while slot is still signed, since a cast of -1 would give a huge index.
    if (slot < 0 || slot >= shortcutCount) {
        return Shortcut();
    }
    return shortcuts[static_cast<size_t>(slot)];
}

void Settings::addRecentProject(const std::string& text)
{
    addRecent(recentProjects, text);
}

void Settings::addRecentTask(const std::string& text)
{
    addRecent(recentTasks, text);
}

} // namespace zelta
