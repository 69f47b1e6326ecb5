#pragma once

#include "protocol/LineFileReader.h"
#include "settings/Shortcut.h"

#include <cstdint>
#include <string>
#include <vector>

class CListControl;
class CSettingsHost;
class CTrackingSession;
struct CIconBitmap;

// Everything the program is configured with: paths, user name, time-outs, flags, the shortcuts,
// the project and task dictionaries and the recently chosen entries. The persistent part lives
// in the profile; the dictionaries live in two list files whose paths are settings.
class CSettings : public CLineFileReader
{
public:
    static constexpr int recentLimit = 5;

    CSettings(CTrackingSession& session, CSettingsHost& host);

    bool LoadSettings();
    bool SaveSettings();
    bool ReadInstallType();
    bool EditSettings();

    // The time-outs in the units of the timers; -1 (0 for the exit) when off or never set. A
    // period too long for the timers is cut to the longest they take.
    int StatusPeriodSeconds() const { return PeriodSeconds(statusTimeout); }
    int NoTaskPeriodSeconds() const { return PeriodSeconds(noTaskTimeout); }
    int InactivePeriodSeconds() const { return PeriodSeconds(inactiveTimeout); }
    int InactiveExitMilliseconds() const;
    int WorkingPeriodSeconds() const { return PeriodSeconds(workingTimeout); }
    std::string GetProtoPath() const { return protoPath; }
    std::string GetUser() const { return userName; }

    bool IsShortcutValid(int i) const;
    CShortcut GetShortcut(int i) const;
    std::string ShortcutText(int i) const;
    const CIconBitmap* ShortcutBitmap(int i, bool colour) const;
    // Icon index (0..19) in colour or grey, whatever slot uses it; nullptr for any other index.
    const CIconBitmap* IconBitmap(int index, bool colour) const;
    bool EditShortcuts(int slot);

    bool ReadListFile(std::vector<std::string>& list, const std::string& path);
    static bool WriteListFile(const std::vector<std::string>& list, const std::string& path);
    static void SortList(std::vector<std::string>& list);
    bool LoadDictionaries();
    bool EditProjectList();
    bool EditTaskList();
    bool FillProjectCombo(CListControl& combo, bool selectCurrent, bool withRecent) const;
    bool FillTaskCombo(CListControl& combo, bool selectCurrent, bool withRecent) const;
    void AddRecentProject(const std::string& text) { AddRecent(recentProjects, text); }
    void AddRecentTask(const std::string& text) { AddRecent(recentTasks, text); }

    CShortcutSlots shortcuts;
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
    void OnLine(std::string_view line) override;

private:
    static int PeriodSeconds(std::int32_t minutes);
    static void AddRecent(std::vector<std::string>& recent, const std::string& text);
    bool IsIncomplete() const;
    void OfferListFile(const std::string& path, int readOnlyFrom, const char* notFound, const char* offer);
    bool EditList(std::vector<std::string>& dictionary, const std::string& path, int readOnlyFrom,
                  const char* caption, const char* loadFailed, const char* saveFailed);
    bool FillCombo(CListControl& combo, const std::vector<std::string>& dictionary,
                   const std::vector<std::string>& recent, const std::string& current, bool selectCurrent,
                   bool withRecent) const;

    CTrackingSession& session;
    CSettingsHost& host;
    std::vector<std::string> loadBuffer;
};
