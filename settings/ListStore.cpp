/*
 * Reads the project and task lists from text files and turns a list back into file text. Loading
 * goes through readListFile, which gathers lines from a LineFileReader callback, and sorts
 * afterwards. readListFile itself keeps the file order, so a caller that needs a sorted list has
 * to call sortList.
 */
#include "settings/ListStore.h"

#include "platform/AtomicFile.h"
#include "protocol/LineFileReader.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace zelta {

namespace {

class ListFileReader : public LineFileReader
{
public:
    explicit ListFileReader(std::vector<std::string>& lines) : m_lines(lines) {}

protected:
    void onLine(std::string_view line) override { m_lines.emplace_back(line); }

private:
    std::vector<std::string>& m_lines;
};

} // namespace

std::string ListStore::load(const std::string& projectsPath, const std::string& tasksPath)
{
    std::string errors;
    // A failure is noted and loading goes on, so one unreadable file does not cost the other list.
    if (!readListFile(m_projects, projectsPath)) {
        errors += "Не удалось загрузить список проектов из " + projectsPath + "\r\n";
    }
    sortList(m_projects);
    if (!readListFile(m_tasks, tasksPath)) {
        errors += "Не удалось загрузить список задач из " + tasksPath;
    }
    sortList(m_tasks);
    return errors;
}

bool ListStore::readListFile(std::vector<std::string>& list, const std::string& path)
{
    // Lines gather in a separate vector, so those read before a failure never reach list.
    std::vector<std::string> lines;
    ListFileReader reader(lines);
    const bool ok = reader.readFile(path);
    list.clear();
    if (ok) {
        list.swap(lines);
    }
    return ok;
}

std::string ListStore::listFileText(const std::vector<std::string>& list)
{
    std::string contents;
    // The views point into the strings of list, which stay unchanged during the loop. For b, a, b
    // the second b is skipped and the text holds b, then a.
    std::unordered_set<std::string_view> written;
    for (const std::string& entry : list) {
        if (written.insert(entry).second) {
            contents += entry;
            contents += "\r\n";
        }
    }
    return contents;
}

bool ListStore::writeListFile(const std::vector<std::string>& list, const std::string& path)
{
    return AtomicFile::replace(path, listFileText(list));
}

void ListStore::sortList(std::vector<std::string>& list)
{
    // std::string compares bytes as unsigned values, a prefix before the longer text.
    std::stable_sort(list.begin(), list.end());
}

} // namespace zelta
