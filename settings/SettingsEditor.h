#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zelta {

class ListStore;
class SettingsHost;
class TrackingSession;
struct Settings;

// The settings as the user changes them: the first start, the settings dialog, the list editors
// and the shortcut editor, each asked for through the host's dialog runner. Whatever a dialog
// confirms is stored at once.
class SettingsEditor
{
public:
    SettingsEditor(Settings& settings, ListStore& lists, TrackingSession& session, SettingsHost& host);

    // Reads the settings from the profile; when one is missing (the first start) the settings
    // dialog asks for them. False when the user cancelled that dialog.
    bool load();
    // Writes the settings to the profile; false when they did not reach it.
    bool save();
    // Reads both lists from their files; a list that cannot be read is reported.
    bool loadLists();

    bool editSettings();
    // False when the list may not be edited here, the editor was cancelled or changed nothing,
    // or the file could not be read or written (which is reported).
    bool editProjectList();
    bool editTaskList();
    bool editShortcuts(int slot);

private:
    void offerListFile(const std::string& path, int readOnlyFrom, const char* notFound, const char* offer);
    // The list as the confirmed editor left it, written to its file and sorted; nothing when
    // there is nothing to take over.
    std::optional<std::vector<std::string>> editList(const std::vector<std::string>& current,
                                                     const std::string& path, int readOnlyFrom,
                                                     const char* caption, const char* loadFailed,
                                                     const char* saveFailed);

    Settings& m_settings;
    ListStore& m_lists;
    TrackingSession& m_session;
    SettingsHost& m_host;
};

} // namespace zelta
