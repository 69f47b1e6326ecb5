/*
 * Covers the project and task lists from their text files through sorting, loading and editing to
 * the combo boxes that offer them. Files keep the user's order and are written without repeats,
 * while the lists in memory are sorted and keep repeats, so many checks compare the two forms.
 * Editing reads the file again, passes it to a scripted editor, writes it back if its set of
 * entries changed, and takes it over in memory after a successful write. Prompts and dialogs are
 * recorded by m_host. The remaining tests cover the recent entries and the creation of empty
 * files.
 */
#include "tests/settings/SettingsFixture.h"

#include "interaction/CreateEmptyFile.h"
#include "platform/FileOps.h"

#include <algorithm>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zelta {

namespace {

using Texts = std::vector<std::string>;

// Another program writing the file: holds its exclusive lock while alive.
class ForeignWriter
{
public:
    // Read-only access is enough for flock, and the file must already exist. The lock belongs to
    // this particular open, so it also blocks a second open within the same process, which is what
    // lets one test play both programs.
    explicit ForeignWriter(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY))
    {
        // LOCK_NB makes a lock held elsewhere show up as locked == false instead of hanging the
        // test.
        locked = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    // Closing the descriptor releases the lock.
    ~ForeignWriter()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    bool locked = false;

private:
    int m_fd;
};

} // namespace

TEST_F(SettingsTest, ListFileReadsTrimmedNonEmptyLines)
{
    struct Case
    {
        std::string bytes;
        Texts inFileOrder;
    };
    // LF, CR and CR LF all end a line, and a last line without an ending counts. Blanks go at both
    // ends, but a tab inside an entry stays. A NUL cuts off the rest of its own line: "tw\0o"
    // reads as "tw" and "three" still follows. That case passes its length, 5 + 6 + 7 = 18 bytes,
    // because a plain literal would stop at the NUL. Repeats are kept here; they are dropped on
    // writing.
    const Case cases[] = {
        {"Б\r\n  A \r\n\r\na\r\n", {"Б", "A", "a"}},
        {"a\nb\nc\n", {"a", "b", "c"}}, // an entry never holds a line break
        {"a\rb\r\nc", {"a", "b", "c"}},
        {"x\ty\r\n\t\r\nlast", {"x\ty", "last"}},
        {std::string("one\r\ntw\0o\r\nthree\r\n", 18), {"one", "tw", "three"}},
        {"", {}},
        {"  \r\n\r\n", {}},
        {"dup\r\ndup\r\n", {"dup", "dup"}},
    };
    for (const Case& c : cases) {
        writeBytes(m_dir.file("list.txt"), c.bytes);
        // The old entry shows that reading replaces the list instead of adding to it, and below
        // that a failed read empties it.
        Texts list = {"old"};
        EXPECT_TRUE(ListStore::readListFile(list, m_dir.file("list.txt")));
        EXPECT_EQ(list, c.inFileOrder);
    }
    Texts list = {"old"};
    EXPECT_FALSE(ListStore::readListFile(list, m_dir.file("missing.txt")));
    EXPECT_TRUE(list.empty());
}

TEST_F(SettingsTest, ListFileWritesEveryEntryOnceWithCrLf)
{
    // Longer than the new contents, so a file that was overwritten but not shortened would show
    // leftover bytes.
    writeBytes(m_dir.file("list.txt"), "old contents that are longer than the new ones\r\n");
    // The first occurrence decides the place of an entry. Blanks are written as given, although
    // reading the file back would trim " a " to "a".
    EXPECT_TRUE(ListStore::writeListFile({"b", " a ", "b", "Б", " a "}, m_dir.file("list.txt")));
    EXPECT_EQ(readBytes(m_dir.file("list.txt")), "b\r\n a \r\nБ\r\n");

    EXPECT_TRUE(ListStore::writeListFile({}, m_dir.file("new.txt")));
    EXPECT_EQ(readBytes(m_dir.file("new.txt")), "");
    // The missing folder is not created; the write fails instead.
    EXPECT_FALSE(ListStore::writeListFile({"a"}, m_dir.file("no-such-folder/list.txt")));
}

TEST_F(SettingsTest, SortIsByUnsignedBytesWithPrefixFirst)
{
    Texts list = {"ab", "Б", "b", "a", "B", "\xC0" /* Windows-1251 А */, "Я", "a"};
    ListStore::sortList(list);
    // In UTF-8 "Б" and "Я" start with D0, which comes after C0. Compared as signed characters, all
    // bytes from 80 up would be negative and these three entries would move in front of "B".
    EXPECT_EQ(list, (Texts{"B", "a", "a", "ab", "b", "\xC0", "Б", "Я"}));
}

TEST_F(SettingsTest, LoadDictionariesSortsAndReportsEveryMissingFile)
{
    m_settings.projectsPath = m_dir.file("projects.txt");
    m_settings.tasksPath = m_dir.file("tasks.txt");
    // The projects sentence ends with CR LF and the tasks sentence does not, so with both files
    // missing they form two lines of a single message.
    const std::string projectsFailed =
        "Не удалось загрузить список проектов из " + m_settings.projectsPath + "\r\n";
    const std::string tasksFailed = "Не удалось загрузить список задач из " + m_settings.tasksPath;
    struct Case
    {
        bool projectsExist;
        bool tasksExist;
        std::string message;
    };
    const Case cases[] = {
        {true, true, ""},
        {false, true, "Ошибка загрузки конфигурации:\r\n" + projectsFailed},
        {true, false, "Ошибка загрузки конфигурации:\r\n" + tasksFailed},
        {false, false, "Ошибка загрузки конфигурации:\r\n" + projectsFailed + tasksFailed},
    };
    // Both files are removed first, since a case may have to run without a file the previous one
    // created.
    for (const Case& c : cases) {
        ::unlink(m_settings.projectsPath.c_str());
        ::unlink(m_settings.tasksPath.c_str());
        if (c.projectsExist) {
            writeBytes(m_settings.projectsPath, "Б\r\n  A \r\n\r\na\r\n");
        }
        if (c.tasksExist) {
            writeBytes(m_settings.tasksPath, "z\r\ny\r\n");
        }
        // The old entries must be gone in every case: a list whose file is missing ends up empty
        // and does not keep its earlier contents.
        m_lists.setProjects({"old"});
        m_lists.setTasks({"old"});
        m_host.prompts.shown.clear();

        EXPECT_EQ(m_editor.loadLists(), c.message.empty());

        // The file holds "Б", "A", "a" with blanks around "A"; in memory they are trimmed and in
        // byte order.
        EXPECT_EQ(m_lists.projects(), c.projectsExist ? (Texts{"A", "a", "Б"}) : Texts{});
        EXPECT_EQ(m_lists.tasks(), c.tasksExist ? (Texts{"y", "z"}) : Texts{});
        if (c.message.empty()) {
            EXPECT_TRUE(m_host.prompts.shown.empty());
        } else {
            ASSERT_EQ(m_host.prompts.shown.size(), 1u);
            EXPECT_EQ(m_host.prompts.shown[0].text, c.message);
            EXPECT_EQ(m_host.prompts.shown[0].icon, PromptIcon::Warning);
        }
    }
}

// Starts with both lists editable, both files on disk with the same bytes, and both lists loaded.
class ListEditTest : public SettingsTest
{
protected:
    ListEditTest()
    {
        m_settings.installType = 1;
        m_settings.projectsPath = m_dir.file("projects.txt");
        m_settings.tasksPath = m_dir.file("tasks.txt");
        // m_fileBytes is declared further down but has its value here already, because member
        // initialisers run before the constructor's body.
        writeBytes(m_settings.projectsPath, m_fileBytes);
        writeBytes(m_settings.tasksPath, m_fileBytes);
        m_editor.loadLists();
    }

    // Queues what the user does in the next list editor. The step changes the list in place and
    // returns true for OK or false for Cancel.
    void edit(std::function<bool(Texts&)> step) { m_host.dialogs.listEditorSteps.push_back(std::move(step)); }

    // Unsorted and with a repeat, so three states can be told apart: b, a, b as read, a, b, b as
    // loaded, and b, a as written.
    const std::string m_fileBytes = "b\r\na\r\nb\r\n";
};

TEST_F(ListEditTest, InstallTypeDecidesWhichListsCanBeEdited)
{
    struct Case
    {
        int installType;
        bool projectsEditable;
        bool tasksEditable;
    };
    for (const Case& c : {Case{1, true, true}, Case{2, false, true}, Case{3, false, false}}) {
        m_settings.installType = c.installType;
        m_host.dialogs.listCaptions.clear();
        // The result is false both when editing is not allowed and when the editor is cancelled,
        // so the recorded captions have to show whether an editor opened.
        EXPECT_FALSE(m_editor.editProjectList()); // the unscripted editor is cancelled
        EXPECT_FALSE(m_editor.editTaskList());
        Texts expected;
        if (c.projectsEditable) {
            expected.push_back("Редактирование списка проектов");
        }
        if (c.tasksEditable) {
            expected.push_back("Редактирование списка задач");
        }
        EXPECT_EQ(m_host.dialogs.listCaptions, expected) << c.installType;
    }
    EXPECT_TRUE(m_host.prompts.shown.empty());
}

TEST_F(ListEditTest, ChangedListIsWrittenOnceEachAndTakenOverSorted)
{
    int busyDuringRun = 0;
    edit([&](Texts& list) {
        // Read while the editor is open: the busy count must be 1 during the edit and back to 0
        // after it.
        busyDuringRun = m_host.busy;
        list.push_back("Новый");
        list.push_back("a");
        return true;
    });

    EXPECT_TRUE(m_editor.editProjectList());

    ASSERT_EQ(m_host.dialogs.listsShown.size(), 1u);
    EXPECT_EQ(m_host.dialogs.listsShown[0], (Texts{"b", "a", "b"})); // file order, as read
    EXPECT_EQ(busyDuringRun, 1);
    EXPECT_EQ(m_host.busy, 0);
    // From b, a, b, Новый, a the file gets each entry once in order of first appearance. The list
    // in memory keeps all five, sorted.
    EXPECT_EQ(readBytes(m_settings.projectsPath), "b\r\na\r\nНовый\r\n");
    EXPECT_EQ(m_lists.projects(), (Texts{"a", "a", "b", "b", "Новый"}));
    EXPECT_EQ(readBytes(m_settings.tasksPath), m_fileBytes);
}

TEST_F(ListEditTest, ReorderingOrRepeatingOrCancellingWritesNothing)
{
    // The first step leaves b, a, b, a, which holds the same two entries as the file, so it counts
    // as unchanged. The second confirms without a change. The third changes the list but cancels,
    // so its contents must be thrown away.
    const std::vector<std::function<bool(Texts&)>> steps = {
        [](Texts& list) {
            std::reverse(list.begin(), list.end());
            list.push_back("a");
            return true;
        },
        [](Texts&) { return true; },
        [](Texts& list) {
            list = {"changed"};
            return false;
        },
    };
    for (const auto& step : steps) {
        edit(step);
        EXPECT_FALSE(m_editor.editTaskList());
        EXPECT_EQ(readBytes(m_settings.tasksPath), m_fileBytes);
        // Still the list from loading: the extra "a" of the first step is not taken over, since
        // nothing was written.
        EXPECT_EQ(m_lists.tasks(), (Texts{"a", "b", "b"}));
        EXPECT_EQ(m_host.busy, 0);
    }
    EXPECT_TRUE(m_host.prompts.shown.empty());
}

TEST_F(ListEditTest, UnreadableFileIsReportedWithoutEditor)
{
    ::unlink(m_settings.tasksPath.c_str());

    // The fixture loaded this list before the file was removed, so the failure shows that editing
    // reads the file again and does not fall back on the entries in memory.
    EXPECT_FALSE(m_editor.editTaskList());

    EXPECT_TRUE(m_host.dialogs.listCaptions.empty());
    ASSERT_EQ(m_host.prompts.shown.size(), 1u);
    EXPECT_EQ(m_host.prompts.shown[0].text, "Не удалось загрузить список задач из " + m_settings.tasksPath);
    EXPECT_EQ(m_host.prompts.shown[0].icon, PromptIcon::Warning);
}

TEST_F(ListEditTest, FileHeldByAnotherWriterKeepsTheOldList)
{
    ForeignWriter writer(m_settings.projectsPath);
    // Without the lock the save would succeed and the test would say nothing about a second
    // writer.
    ASSERT_TRUE(writer.locked);
    edit([](Texts& list) {
        list = {"c"};
        return true;
    });

    EXPECT_FALSE(m_editor.editProjectList());

    ASSERT_EQ(m_host.prompts.shown.size(), 1u);
    // The message is about saving, not loading: the lock did not stop the file from being read and
    // the editor from opening.
    EXPECT_EQ(m_host.prompts.shown[0].text,
              "Не удалось сохранить список проектов в " + m_settings.projectsPath);
    EXPECT_EQ(m_host.prompts.shown[0].icon, PromptIcon::Warning);
    // The edited list is taken over after a successful write, so memory and file still agree on
    // the old entries.
    EXPECT_EQ(m_lists.projects(), (Texts{"a", "b", "b"}));
    EXPECT_EQ(readBytes(m_settings.projectsPath), m_fileBytes);
    EXPECT_EQ(m_host.busy, 0);
}

TEST_F(SettingsTest, FillComboPutsKnownRecentEntriesFirstAndSelects)
{
    struct Case
    {
        const char* name;
        Texts recent;
        bool selectCurrent;
        bool withRecent;
        std::string previouslySelected; // "" for no selection
        Texts entries;
        int selected;
    };
    m_lists.setProjects({"A", "B", "C", "C"});
    m_session.setCurrent("B", "");
    // Recent entries that are still in the list come first, then " " as a separator, then the
    // whole list. The first match is selected: in the first case "B" is not recent, so it is found
    // in row 4 behind C, A, " " and A, while in the second it is recent and found in row 0.
    // Unknown recent entries are skipped, and if none is left the separator goes too.
    const Case cases[] = {
        {"recent shown", {"C", "gone", "A"}, true, true, "", {"C", "A", " ", "A", "B", "C", "C"}, 4},
        {"recent found first", {"B"}, true, true, "", {"B", " ", "A", "B", "C", "C"}, 0},
        {"no known recent, no separator", {"gone"}, true, true, "", {"A", "B", "C", "C"}, 1},
        {"without recent", {"C"}, true, false, "", {"A", "B", "C", "C"}, 1},
        {"keeps the previous text", {"C"}, false, true, "C", {"C", " ", "A", "B", "C", "C"}, 0},
        {"previous text gone", {}, false, false, "X", {"A", "B", "C", "C"}, -1},
        {"nothing selected before", {}, false, false, "", {"A", "B", "C", "C"}, -1},
        {"case matters", {}, false, false, "b", {"A", "B", "C", "C"}, -1},
    };
    for (const Case& c : cases) {
        m_settings.recentProjects = c.recent;
        FakeListControl combo;
        if (!c.previouslySelected.empty()) {
            // The previous text sits in row 1 but is expected in row 0 afterwards, so it must be
            // found again by text and not by its old row number.
            combo.entries = {"other", c.previouslySelected};
            combo.selectedRow = 1;
        }
        const ComboSelection selection = c.selectCurrent ? ComboSelection::Current : ComboSelection::Previous;
        const RecentEntries recent = c.withRecent ? RecentEntries::Shown : RecentEntries::Hidden;
        // The return value says whether a row is selected; the combo is filled either way.
        EXPECT_EQ(m_choices.fillProjectCombo(combo, selection, recent), c.selected >= 0) << c.name;
        EXPECT_EQ(combo.entries, c.entries) << c.name;
        EXPECT_EQ(combo.selectedRow, c.selected) << c.name;
    }
}

TEST_F(SettingsTest, FillTaskComboWithoutCurrentTaskSelectsNothing)
{
    m_lists.setTasks({"x"});
    m_settings.recentTasks = {"x"};
    FakeListControl combo;
    combo.entries = {"x"};
    // A row is selected beforehand to show that asking for the current task does not fall back on
    // the previous selection: the row is cleared although "x" is still offered.
    combo.selectedRow = 0;

    EXPECT_FALSE(m_choices.fillTaskCombo(combo, ComboSelection::Current, RecentEntries::Shown));

    EXPECT_EQ(combo.entries, (Texts{"x", " ", "x"}));
    EXPECT_EQ(combo.selectedRow, -1);
}

TEST_F(SettingsTest, AddRecentMovesToFrontAndKeepsFive)
{
    struct Case
    {
        Texts before;
        std::string added;
        Texts after;
    };
    // An entry already present moves to the front without leaving a second copy: adding "c" to a,
    // b, c, d gives c, a, b, d. A new one in a full list pushes out the last, so adding "f" drops
    // "e".
    const Case cases[] = {
        {{}, "a", {"a"}},
        {{"a", "b", "c"}, "a", {"a", "b", "c"}},
        {{"a", "b", "c", "d"}, "c", {"c", "a", "b", "d"}},
        {{"a", "b", "c", "d", "e"}, "f", {"f", "a", "b", "c", "d"}},
        {{"a", "b"}, "", {"", "a", "b"}},
    };
    for (const Case& c : cases) {
        m_settings.recentProjects = c.before;
        m_settings.recentTasks = c.before;
        m_settings.addRecentProject(c.added);
        m_settings.addRecentTask(c.added);
        EXPECT_EQ(m_settings.recentProjects, c.after) << c.added;
        EXPECT_EQ(m_settings.recentTasks, c.after) << c.added;
    }
}

TEST_F(SettingsTest, CreateEmptyFileKeepsAnExistingFile)
{
    writeBytes(m_dir.file("projects.txt"), "keep\r\n");
    // An existing file counts as success and must not be emptied, as it may hold the user's list.
    EXPECT_TRUE(createEmptyFile(m_dir.file("projects.txt"), m_host.prompts));
    EXPECT_EQ(readBytes(m_dir.file("projects.txt")), "keep\r\n");

    EXPECT_TRUE(createEmptyFile(m_dir.file("new.txt"), m_host.prompts));
    EXPECT_TRUE(fileExists(m_dir.file("new.txt")));
    EXPECT_TRUE(m_host.prompts.shown.empty());

    // The folder does not exist, so creation must fail, and the function itself shows the warning
    // in addition to returning false.
    const std::string impossible = m_dir.file("no-such-folder/tasks.txt");
    EXPECT_FALSE(createEmptyFile(impossible, m_host.prompts));
    ASSERT_EQ(m_host.prompts.shown.size(), 1u);
    EXPECT_EQ(m_host.prompts.shown[0].text, "Не удалось создать файл " + impossible);
    EXPECT_EQ(m_host.prompts.shown[0].icon, PromptIcon::Warning);
}

} // namespace zelta
