#pragma once

#include "protocol/LineFileReader.h"
#include "settings/Shortcut.h"

#include <cstdint>
#include <string>
#include <vector>

class ListControl;
class SettingsHost;
class TrackingSession;
struct IconBitmap;

// Everything the program is configured with: paths, user name, time-outs, flags, the shortcuts,
// the project and task dictionaries and the recently chosen entries. The persistent part lives
// in the profile; the dictionaries live in two list files whose paths are settings.
class Settings : public LineFileReader
{
public:
    static constexpr int recentLimit = 5;

    Settings(TrackingSession& session, SettingsHost& host);

    bool loadSettings();
    bool saveSettings();
    bool readInstallType();
    bool editSettings();

    // The time-outs in the units of the timers; -1 (0 for the exit) when off or never set. A
    // period too long for the timers is cut to the longest they take.
    int statusPeriodSeconds() const { return periodSeconds(statusTimeout); }
    int noTaskPeriodSeconds() const { return periodSeconds(noTaskTimeout); }
    int inactivePeriodSeconds() const { return periodSeconds(inactiveTimeout); }
    int inactiveExitMilliseconds() const;
    int workingPeriodSeconds() const { return periodSeconds(workingTimeout); }
    std::string getProtoPath() const { return protoPath; }
    std::string getUser() const { return userName; }

    bool isShortcutValid(int i) const;
    Shortcut getShortcut(int i) const;
    std::string shortcutText(int i) const;
    const IconBitmap* shortcutBitmap(int i, bool colour) const;
    // Icon index (0..19) in colour or grey, whatever slot uses it; nullptr for any other index.
    const IconBitmap* iconBitmap(int index, bool colour) const;
    bool editShortcuts(int slot);

    bool readListFile(std::vector<std::string>& list, const std::string& path);
    static bool writeListFile(const std::vector<std::string>& list, const std::string& path);
    // A list as its file holds it: each entry once, in order, CR LF after each.
    static std::string listFileText(const std::vector<std::string>& list);
    static void sortList(std::vector<std::string>& list);
    bool loadDictionaries();
    bool editProjectList();
    bool editTaskList();
    bool fillProjectCombo(ListControl& combo, bool selectCurrent, bool withRecent) const;
    bool fillTaskCombo(ListControl& combo, bool selectCurrent, bool withRecent) const;
    void addRecentProject(const std::string& text) { addRecent(recentProjects, text); }
    void addRecentTask(const std::string& text) { addRecent(recentTasks, text); }

    ShortcutSlots shortcuts;
    std::vector<std::string> projects;
    std::vector<std::string> tasks;
    std::vector<std::string> recentProjects;
    std::vector<std::string> recentTasks;
    std::string userName;
    std::string projectsPath;
    std::string tasksPath;
    std::string protoPath;
    std::int32_t noTaskTimeout = 0;
    std::int32_t statusTimeout = 0;
    std::int32_t inactiveTimeout = 0;
    std::int32_t inactiveExitTimeout = 0;
    std::int32_t workingTimeout = 0;
    bool firstLaunchProto = false;
    bool topmost = false;
    // 1: both dictionaries editable; 2: only the task list; 3: neither.
    int installType = 1;

protected:
    void onLine(std::string_view line) override;

private:
    static int periodSeconds(std::int32_t minutes);
    static void addRecent(std::vector<std::string>& recent, const std::string& text);
    bool isIncomplete() const;
    void offerListFile(const std::string& path, int readOnlyFrom, const char* notFound, const char* offer);
    bool editList(std::vector<std::string>& dictionary, const std::string& path, int readOnlyFrom,
                  const char* caption, const char* loadFailed, const char* saveFailed);
    bool fillCombo(ListControl& combo, const std::vector<std::string>& dictionary,
                   const std::vector<std::string>& recent, const std::string& current, bool selectCurrent,
                   bool withRecent) const;

    TrackingSession& m_session;
    SettingsHost& m_host;
    std::vector<std::string> m_loadBuffer;
};
