#include "tests/settings/SettingsFixture.h"

#include "platform/CreateEmptyFile.h"
#include "platform/FileOps.h"

#include <algorithm>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using Texts = std::vector<std::string>;

// Another program writing the file: holds its exclusive lock while alive.
class CForeignWriter
{
public:
    explicit CForeignWriter(const std::string& path) : fd(::open(path.c_str(), O_RDONLY))
    {
        locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~CForeignWriter()
    {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    bool locked = false;

private:
    int fd;
};

} // namespace

TEST_F(SettingsTest, ListFileReadsTrimmedNonEmptyLines)
{
    struct Case
    {
        std::string bytes;
        Texts inFileOrder;
    };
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
        WriteBytes(dir.File("list.txt"), c.bytes);
        Texts list = {"old"};
        EXPECT_TRUE(settings.ReadListFile(list, dir.File("list.txt")));
        EXPECT_EQ(list, c.inFileOrder);
    }
    Texts list = {"old"};
    EXPECT_FALSE(settings.ReadListFile(list, dir.File("missing.txt")));
    EXPECT_TRUE(list.empty());
}

TEST_F(SettingsTest, ListFileWritesEveryEntryOnceWithCrLf)
{
    WriteBytes(dir.File("list.txt"), "old contents that are longer than the new ones\r\n");
    EXPECT_TRUE(CSettings::WriteListFile({"b", " a ", "b", "Б", " a "}, dir.File("list.txt")));
    EXPECT_EQ(ReadBytes(dir.File("list.txt")), "b\r\n a \r\nБ\r\n");

    EXPECT_TRUE(CSettings::WriteListFile({}, dir.File("new.txt")));
    EXPECT_EQ(ReadBytes(dir.File("new.txt")), "");
    EXPECT_FALSE(CSettings::WriteListFile({"a"}, dir.File("no-such-folder/list.txt")));
}

TEST_F(SettingsTest, SortIsByUnsignedBytesWithPrefixFirst)
{
    Texts list = {"ab", "Б", "b", "a", "B", "\xC0" /* Windows-1251 А */, "Я", "a"};
    CSettings::SortList(list);
    EXPECT_EQ(list, (Texts{"B", "a", "a", "ab", "b", "\xC0", "Б", "Я"}));
}

TEST_F(SettingsTest, LoadDictionariesSortsAndReportsEveryMissingFile)
{
    settings.projectsPath = dir.File("projects.txt");
    settings.tasksPath = dir.File("tasks.txt");
    const std::string projectsFailed =
        "Не удалось загрузить список проектов из " + settings.projectsPath + "\r\n";
    const std::string tasksFailed = "Не удалось загрузить список задач из " + settings.tasksPath;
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
    for (const Case& c : cases) {
        ::unlink(settings.projectsPath.c_str());
        ::unlink(settings.tasksPath.c_str());
        if (c.projectsExist) {
            WriteBytes(settings.projectsPath, "Б\r\n  A \r\n\r\na\r\n");
        }
        if (c.tasksExist) {
            WriteBytes(settings.tasksPath, "z\r\ny\r\n");
        }
        settings.projects = settings.tasks = {"old"};
        host.prompts.shown.clear();

        EXPECT_EQ(settings.LoadDictionaries(), c.message.empty());

        EXPECT_EQ(settings.projects, c.projectsExist ? (Texts{"A", "a", "Б"}) : Texts{});
        EXPECT_EQ(settings.tasks, c.tasksExist ? (Texts{"y", "z"}) : Texts{});
        if (c.message.empty()) {
            EXPECT_TRUE(host.prompts.shown.empty());
        } else {
            ASSERT_EQ(host.prompts.shown.size(), 1u);
            EXPECT_EQ(host.prompts.shown[0].text, c.message);
            EXPECT_EQ(host.prompts.shown[0].icon, PromptIcon::Warning);
        }
    }
}

class ListEditTest : public SettingsTest
{
protected:
    ListEditTest()
    {
        settings.installType = 1;
        settings.projectsPath = dir.File("projects.txt");
        settings.tasksPath = dir.File("tasks.txt");
        WriteBytes(settings.projectsPath, fileBytes);
        WriteBytes(settings.tasksPath, fileBytes);
        settings.LoadDictionaries();
    }

    void Edit(std::function<bool(Texts&)> step) { host.dialogs.listEditorSteps.push_back(std::move(step)); }

    const std::string fileBytes = "b\r\na\r\nb\r\n";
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
        settings.installType = c.installType;
        host.dialogs.listCaptions.clear();
        EXPECT_FALSE(settings.EditProjectList()); // the unscripted editor is cancelled
        EXPECT_FALSE(settings.EditTaskList());
        Texts expected;
        if (c.projectsEditable) {
            expected.push_back("Редактирование списка проектов");
        }
        if (c.tasksEditable) {
            expected.push_back("Редактирование списка задач");
        }
        EXPECT_EQ(host.dialogs.listCaptions, expected) << c.installType;
    }
    EXPECT_TRUE(host.prompts.shown.empty());
}

TEST_F(ListEditTest, ChangedListIsWrittenOnceEachAndTakenOverSorted)
{
    int busyDuringRun = 0;
    Edit([&](Texts& list) {
        busyDuringRun = host.busy;
        list.push_back("Новый");
        list.push_back("a");
        return true;
    });

    EXPECT_TRUE(settings.EditProjectList());

    ASSERT_EQ(host.dialogs.listsShown.size(), 1u);
    EXPECT_EQ(host.dialogs.listsShown[0], (Texts{"b", "a", "b"})); // file order, as read
    EXPECT_EQ(busyDuringRun, 1);
    EXPECT_EQ(host.busy, 0);
    EXPECT_EQ(ReadBytes(settings.projectsPath), "b\r\na\r\nНовый\r\n");
    EXPECT_EQ(settings.projects, (Texts{"a", "a", "b", "b", "Новый"}));
    EXPECT_EQ(ReadBytes(settings.tasksPath), fileBytes);
}

TEST_F(ListEditTest, ReorderingOrRepeatingOrCancellingWritesNothing)
{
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
        Edit(step);
        EXPECT_FALSE(settings.EditTaskList());
        EXPECT_EQ(ReadBytes(settings.tasksPath), fileBytes);
        EXPECT_EQ(settings.tasks, (Texts{"a", "b", "b"}));
        EXPECT_EQ(host.busy, 0);
    }
    EXPECT_TRUE(host.prompts.shown.empty());
}

TEST_F(ListEditTest, UnreadableFileIsReportedWithoutEditor)
{
    ::unlink(settings.tasksPath.c_str());

    EXPECT_FALSE(settings.EditTaskList());

    EXPECT_TRUE(host.dialogs.listCaptions.empty());
    ASSERT_EQ(host.prompts.shown.size(), 1u);
    EXPECT_EQ(host.prompts.shown[0].text, "Не удалось загрузить список задач из " + settings.tasksPath);
    EXPECT_EQ(host.prompts.shown[0].icon, PromptIcon::Warning);
}

TEST_F(ListEditTest, FileHeldByAnotherWriterKeepsTheOldList)
{
    CForeignWriter writer(settings.projectsPath);
    ASSERT_TRUE(writer.locked);
    Edit([](Texts& list) {
        list = {"c"};
        return true;
    });

    EXPECT_FALSE(settings.EditProjectList());

    ASSERT_EQ(host.prompts.shown.size(), 1u);
    EXPECT_EQ(host.prompts.shown[0].text, "Не удалось сохранить список проектов в " + settings.projectsPath);
    EXPECT_EQ(host.prompts.shown[0].icon, PromptIcon::Warning);
    EXPECT_EQ(settings.projects, (Texts{"a", "b", "b"}));
    EXPECT_EQ(ReadBytes(settings.projectsPath), fileBytes);
    EXPECT_EQ(host.busy, 0);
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
    settings.projects = {"A", "B", "C", "C"};
    session.SetCurrent("B", "");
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
        settings.recentProjects = c.recent;
        CFakeListControl combo;
        if (!c.previouslySelected.empty()) {
            combo.entries = {"other", c.previouslySelected};
            combo.selectedRow = 1;
        }
        EXPECT_EQ(settings.FillProjectCombo(combo, c.selectCurrent, c.withRecent), c.selected >= 0) << c.name;
        EXPECT_EQ(combo.entries, c.entries) << c.name;
        EXPECT_EQ(combo.selectedRow, c.selected) << c.name;
    }
}

TEST_F(SettingsTest, FillTaskComboWithoutCurrentTaskSelectsNothing)
{
    settings.tasks = {"x"};
    settings.recentTasks = {"x"};
    CFakeListControl combo;
    combo.entries = {"x"};
    combo.selectedRow = 0;

    EXPECT_FALSE(settings.FillTaskCombo(combo, true, true));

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
    const Case cases[] = {
        {{}, "a", {"a"}},
        {{"a", "b", "c"}, "a", {"a", "b", "c"}},
        {{"a", "b", "c", "d"}, "c", {"c", "a", "b", "d"}},
        {{"a", "b", "c", "d", "e"}, "f", {"f", "a", "b", "c", "d"}},
        {{"a", "b"}, "", {"", "a", "b"}},
    };
    for (const Case& c : cases) {
        settings.recentProjects = c.before;
        settings.recentTasks = c.before;
        settings.AddRecentProject(c.added);
        settings.AddRecentTask(c.added);
        EXPECT_EQ(settings.recentProjects, c.after) << c.added;
        EXPECT_EQ(settings.recentTasks, c.after) << c.added;
    }
}

TEST_F(SettingsTest, CreateEmptyFileKeepsAnExistingFile)
{
    WriteBytes(dir.File("projects.txt"), "keep\r\n");
    EXPECT_TRUE(CreateEmptyFile(dir.File("projects.txt"), host.prompts));
    EXPECT_EQ(ReadBytes(dir.File("projects.txt")), "keep\r\n");

    EXPECT_TRUE(CreateEmptyFile(dir.File("new.txt"), host.prompts));
    EXPECT_TRUE(FileExists(dir.File("new.txt")));
    EXPECT_TRUE(host.prompts.shown.empty());

    const std::string impossible = dir.File("no-such-folder/tasks.txt");
    EXPECT_FALSE(CreateEmptyFile(impossible, host.prompts));
    ASSERT_EQ(host.prompts.shown.size(), 1u);
    EXPECT_EQ(host.prompts.shown[0].text, "Не удалось создать файл " + impossible);
    EXPECT_EQ(host.prompts.shown[0].icon, PromptIcon::Warning);
}
