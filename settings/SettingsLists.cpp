/*
 * Loads, edits, saves and sorts the project and task lists, fills combo boxes from them, and
 * maintains the recent lists. Each file read goes through one shared line buffer, which becomes
 * the caller's list only when the read succeeds. Lists in memory are sorted, while the file
 * receives the entries in the editor's order. An edited list must reach its file before the one in
 * memory changes.
 */
#include "interaction/BusyScope.h"
#include "interaction/ListControl.h"
#include "interaction/Prompter.h"
#include "platform/AtomicFile.h"
#include "protocol/LineFormat.h"
#include "protocol/TrackingSession.h"
#include "settings/Settings.h"
#include "settings/SettingsDialogRunner.h"
#include "settings/SettingsHost.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

void Settings::onLine(std::string_view line)
{
    m_loadBuffer.emplace_back(line);
}

// A failed read leaves the list empty, not with its former entries or the lines read up to the
// failure.
bool Settings::readListFile(std::vector<std::string>& list, const std::string& path)
{
    list.clear();
    m_loadBuffer.clear();
    const bool ok = readFile(path);
    if (ok) {
        list.swap(m_loadBuffer);
    }
    m_loadBuffer.clear();
    return ok;
}

std::string Settings::listFileText(const std::vector<std::string>& list)
{
    std::string contents;
    // The set holds views into the list's own strings, so the list must not change while the text
    // is built. The first of equal entries wins: "b", "a", "b" gives "b\r\na\r\n", and an empty
    // list gives an empty text.
    std::unordered_set<std::string_view> written;
    for (const std::string& entry : list) {
        if (written.insert(entry).second) {
            contents += entry;
            contents += "\r\n";
        }
    }
    return contents;
}

bool Settings::writeListFile(const std::vector<std::string>& list, const std::string& path)
{
    return AtomicFile::replace(path, listFileText(list));
}

void Settings::sortList(std::vector<std::string>& list)
{
    // std::string compares bytes as unsigned values, a prefix before the longer text.
    std::stable_sort(list.begin(), list.end());
}

bool Settings::loadDictionaries()
{
    // Failures are collected so that one bad file does not keep the other list from loading and
    // the user sees a single message.
    std::string errors;
    if (!readListFile(projects, projectsPath)) {
        errors += "Не удалось загрузить список проектов из " + projectsPath + "\r\n";
    }
    sortList(projects);
    if (!readListFile(tasks, tasksPath)) {
        errors += "Не удалось загрузить список задач из " + tasksPath;
    }
    sortList(tasks);
    if (errors.empty()) {
        return true;
    }
    m_host.prompter().message("Ошибка загрузки конфигурации:\r\n" + errors, PromptIcon::Warning);
    return false;
}

bool Settings::editProjectList()
{
    // The threshold is exclusive: with installType 2 this list is locked while the task list,
    // whose threshold is 3, can still be edited.
    return editList(projects, projectsPath, 2, "Редактирование списка проектов",
                    "Не удалось загрузить список проектов из ", "Не удалось сохранить список проектов в ");
}

bool Settings::editTaskList()
{
    return editList(tasks, tasksPath, 3, "Редактирование списка задач",
                    "Не удалось загрузить список задач из ", "Не удалось сохранить список задач в ");
}

bool Settings::editList(std::vector<std::string>& dictionary, const std::string& path, int readOnlyFrom,
                        const char* caption, const char* loadFailed, const char* saveFailed)
{
    if (installType >= readOnlyFrom) {
        return false;
    }
    // Editing starts from the file as it is now, not from the list in memory, so the user works on
    // the file's own order.
    std::vector<std::string> edited;
    if (!readListFile(edited, path)) {
        m_host.prompter().message(loadFailed + path, PromptIcon::Warning);
        return false;
    }
    BusyScope busy(m_host.busyCount());
    if (!m_host.settingsDialogs().runListEditor(caption, edited)) {
        return false;
    }
    // The comparison is with the list in memory, so entries the file gained since loading can
    // count as a change even if the user edited nothing.
    if (sameItems(dictionary, edited)) {
        return false;
    }
    if (!writeListFile(edited, path)) {
        m_host.prompter().message(saveFailed + path, PromptIcon::Warning);
        return false;
    }
    dictionary = edited;
    sortList(dictionary);
    return true;
}

bool Settings::fillProjectCombo(ListControl& combo, bool selectCurrent, bool withRecent) const
{
    return fillCombo(combo, projects, recentProjects, m_session.projectText(false), selectCurrent,
                     withRecent);
}

bool Settings::fillTaskCombo(ListControl& combo, bool selectCurrent, bool withRecent) const
{
    return fillCombo(combo, tasks, recentTasks, m_session.taskText(false), selectCurrent, withRecent);
}

bool Settings::fillCombo(ListControl& combo, const std::vector<std::string>& dictionary,
                         const std::vector<std::string>& recent, const std::string& current,
                         bool selectCurrent, bool withRecent) const
{
    // The selected text has to be fetched before removeAll empties the combo; it is looked up
    // again once the rows are rebuilt.
    const int selected = combo.selected();
    std::string wanted = selected >= 0 ? combo.text(selected) : std::string();
    combo.removeAll();
    if (withRecent) {
        bool anyRecent = false;
        for (const std::string& entry : recent) {
            // A recent entry that has left the dictionary is not offered.
            if (std::find(dictionary.begin(), dictionary.end(), entry) != dictionary.end()) {
                combo.append(entry);
                anyRecent = true;
            }
        }
        if (anyRecent) {
            combo.append(" ");
        }
    }
    for (const std::string& entry : dictionary) {
        combo.append(entry);
    }
    if (selectCurrent) {
        wanted = current;
    }
    const int count = combo.count();
    // The search runs from the top, so a recent entry is selected in the recent part. With recent
    // "B" and dictionary "A", "B" the rows are "B", " ", "A", "B", and "B" selects row 0.
    for (int i = 0; i < count; ++i) {
        if (combo.text(i) == wanted) {
            combo.select(i);
            return true;
        }
    }
    combo.select(-1);
    return false;
}

void Settings::addRecent(std::vector<std::string>& recent, const std::string& text)
{
    const auto found = std::find(recent.begin(), recent.end(), text);
    // In an empty list begin equals end, so the second test is what lets the first entry in.
    if (found == recent.begin() && found != recent.end()) {
        return;
    }
    if (found != recent.end()) {
        recent.erase(found);
    }
    recent.insert(recent.begin(), text);
    // With a limit of 3, adding D to A, B, C gives D, A, B; adding C instead only moves it to the
    // front and drops nothing.
    if (recent.size() > static_cast<size_t>(recentLimit)) {
        recent.resize(static_cast<size_t>(recentLimit));
    }
}
