#include "platform/AtomicFile.h"
#include "platform/BusyScope.h"
#include "platform/ListControl.h"
#include "platform/Prompter.h"
#include "protocol/LineFormat.h"
#include "protocol/TrackingSession.h"
#include "settings/Settings.h"
#include "settings/SettingsDialogRunner.h"
#include "settings/SettingsHost.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

void CSettings::OnLine(std::string_view line)
{
    loadBuffer.emplace_back(line);
}

bool CSettings::ReadListFile(std::vector<std::string>& list, const std::string& path)
{
    list.clear();
    loadBuffer.clear();
    const bool ok = ReadFile(path);
    if (ok) {
        list.swap(loadBuffer);
    }
    loadBuffer.clear();
    return ok;
}

bool CSettings::WriteListFile(const std::vector<std::string>& list, const std::string& path)
{
    std::string contents;
    std::unordered_set<std::string_view> written;
    for (const std::string& entry : list) {
        if (written.insert(entry).second) {
            contents += entry;
            contents += "\r\n";
        }
    }
    return CAtomicFile::Replace(path, contents);
}

void CSettings::SortList(std::vector<std::string>& list)
{
    // std::string compares bytes as unsigned values, a prefix before the longer text.
    std::stable_sort(list.begin(), list.end());
}

bool CSettings::LoadDictionaries()
{
    std::string errors;
    if (!ReadListFile(projects, projectsPath)) {
        errors += "Не удалось загрузить список проектов из " + projectsPath + "\r\n";
    }
    SortList(projects);
    if (!ReadListFile(tasks, tasksPath)) {
        errors += "Не удалось загрузить список задач из " + tasksPath;
    }
    SortList(tasks);
    if (errors.empty()) {
        return true;
    }
    host.Prompter().Message("Ошибка загрузки конфигурации:\r\n" + errors, PromptIcon::Warning);
    return false;
}

bool CSettings::EditProjectList()
{
    return EditList(projects, projectsPath, 2, "Редактирование списка проектов",
                    "Не удалось загрузить список проектов из ", "Не удалось сохранить список проектов в ");
}

bool CSettings::EditTaskList()
{
    return EditList(tasks, tasksPath, 3, "Редактирование списка задач",
                    "Не удалось загрузить список задач из ", "Не удалось сохранить список задач в ");
}

bool CSettings::EditList(std::vector<std::string>& dictionary, const std::string& path, int readOnlyFrom,
                         const char* caption, const char* loadFailed, const char* saveFailed)
{
    if (installType >= readOnlyFrom) {
        return false;
    }
    std::vector<std::string> edited;
    if (!ReadListFile(edited, path)) {
        host.Prompter().Message(loadFailed + path, PromptIcon::Warning);
        return false;
    }
    CBusyScope busy(host.BusyCount());
    if (!host.SettingsDialogs().RunListEditor(caption, edited)) {
        return false;
    }
    if (SameItems(dictionary, edited)) {
        return false;
    }
    if (!WriteListFile(edited, path)) {
        host.Prompter().Message(saveFailed + path, PromptIcon::Warning);
        return false;
    }
    dictionary = edited;
    SortList(dictionary);
    return true;
}

bool CSettings::FillProjectCombo(CListControl& combo, bool selectCurrent, bool withRecent) const
{
    return FillCombo(combo, projects, recentProjects, session.ProjectText(false), selectCurrent, withRecent);
}

bool CSettings::FillTaskCombo(CListControl& combo, bool selectCurrent, bool withRecent) const
{
    return FillCombo(combo, tasks, recentTasks, session.TaskText(false), selectCurrent, withRecent);
}

bool CSettings::FillCombo(CListControl& combo, const std::vector<std::string>& dictionary,
                          const std::vector<std::string>& recent, const std::string& current,
                          bool selectCurrent, bool withRecent) const
{
    const int selected = combo.Selected();
    std::string wanted = selected >= 0 ? combo.Text(selected) : std::string();
    combo.RemoveAll();
    if (withRecent) {
        bool anyRecent = false;
        for (const std::string& entry : recent) {
            if (std::find(dictionary.begin(), dictionary.end(), entry) != dictionary.end()) {
                combo.Append(entry);
                anyRecent = true;
            }
        }
        if (anyRecent) {
            combo.Append(" ");
        }
    }
    for (const std::string& entry : dictionary) {
        combo.Append(entry);
    }
    if (selectCurrent) {
        wanted = current;
    }
    const int count = combo.Count();
    for (int i = 0; i < count; ++i) {
        if (combo.Text(i) == wanted) {
            combo.Select(i);
            return true;
        }
    }
    combo.Select(-1);
    return false;
}

void CSettings::AddRecent(std::vector<std::string>& recent, const std::string& text)
{
    const auto found = std::find(recent.begin(), recent.end(), text);
    if (found == recent.begin() && found != recent.end()) {
        return;
    }
    if (found != recent.end()) {
        recent.erase(found);
    }
    recent.insert(recent.begin(), text);
    if (recent.size() > static_cast<size_t>(recentLimit)) {
        recent.resize(static_cast<size_t>(recentLimit));
    }
}
