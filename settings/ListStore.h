#pragma once

#include <string>
#include <vector>

namespace zelta {

// The project and the task list, each sorted, and their files: one entry a line. The lists keep
// the bytes as stored (older files hold Windows-1251 text).
class ListStore
{
public:
    const std::vector<std::string>& projects() const { return m_projects; }
    const std::vector<std::string>& tasks() const { return m_tasks; }
    // Takes a list as given; loading and editing sort it.
    void setProjects(std::vector<std::string> projects) { m_projects = std::move(projects); }
    void setTasks(std::vector<std::string> tasks) { m_tasks = std::move(tasks); }

    // Reads both files, each list sorted; a list whose file cannot be read is empty. The result
    // names each such file on a line of its own, empty when both were read.
    std::string load(const std::string& projectsPath, const std::string& tasksPath);

    // The file's trimmed, non-empty lines in file order. False when it cannot be read; list is
    // then empty.
    static bool readListFile(std::vector<std::string>& list, const std::string& path);
    static bool writeListFile(const std::vector<std::string>& list, const std::string& path);
    // A list as its file holds it: each entry once, in order, CR LF after each.
    static std::string listFileText(const std::vector<std::string>& list);
    // By bytes as unsigned values, a prefix before the longer text; equal entries keep their order.
    static void sortList(std::vector<std::string>& list);

private:
    std::vector<std::string> m_projects;
    std::vector<std::string> m_tasks;
};

} // namespace zelta
