/*
 * Tests the Qt side of the interaction layer: the combo box list, message boxes, file dialogs and
 * the opening of links. The dialogs block their caller, so a test first registers a callback with
 * whenModalShown, then makes the call, and the callback reads and closes the dialog from inside
 * it. Links go to a recorder installed as Qt's URL handler instead of to the desktop. Text is
 * checked both as shown and as bytes, because stored entries may be in Windows-1251 or UTF-8.
 */
#include "interaction/qt/ComboListControl.h"
#include "interaction/qt/DesktopShell.h"
#include "interaction/qt/MessageBoxPrompter.h"
#include "interaction/qt/QtFileDialogs.h"
#include "tests/support/TempDir.h"
#include "tests/ui/QtEnvironment.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zelta {

namespace {

// Not valid UTF-8, as 0xCF needs a continuation byte and 0xF0 is none. The list must decode it for
// display and still hand back these six bytes.
const std::string project1251 = "\xCF\xF0\xEE\xE5\xEA\xF2"; // "Проект" in Windows-1251

TEST(ComboListControl, PickedEntriesKeepTheirBytes)
{
    QComboBox combo;
    ComboListControl list(combo);
    list.append(project1251);
    list.append("Задача");
    list.append(" ");
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Проект"));
    EXPECT_EQ(list.text(0), project1251);
    EXPECT_EQ(list.text(1), "Задача");
    EXPECT_EQ(list.text(2), " ");
    // Index 3 is one past the end here and gives an empty string; once an item is added below, the
    // same index gives its text.
    EXPECT_EQ(list.text(3), "");
    combo.addItem(QStringLiteral("<все>")); // added by a dialog without bytes
    EXPECT_EQ(list.text(3), "<все>");

    list.select(0);
    EXPECT_EQ(list.selected(), 0);
    EXPECT_EQ(ComboListControl::entryBytes(combo, combo.currentIndex()), project1251);
    list.select(-1);
    EXPECT_EQ(list.selected(), -1);
    // Entry 1 is selected first, so that -1 afterwards proves an index out of range clears the
    // selection and does not just leave it alone.
    list.select(1);
    list.select(17);
    EXPECT_EQ(list.selected(), -1);
    list.removeAll();
    EXPECT_EQ(list.count(), 0);
}

// Reads the open box, then presses the button with the given label.
struct BoxSeen
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList labels;
};

// Call this before the box opens, since the prompter does not return until the box closes. The
// callback keeps a reference to seen, which must live until then, but its own copy of press.
void readBoxAndPress(BoxSeen& seen, const QString& press)
{
    whenModalShown([&seen, press](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr);
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        QAbstractButton* target = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            seen.labels << button->text();
            if (button->text() == press) {
                target = button;
            }
        }
        // The order of the buttons depends on the platform's style, so both label lists are sorted
        // before they are compared.
        seen.labels.sort();
        ASSERT_NE(target, nullptr);
        target->click();
    });
}

TEST(MessageBoxPrompter, ShowsTextIconAndRussianButtons)
{
    const struct
    {
        PromptIcon icon;
        PromptButtons buttons;
        QMessageBox::Icon boxIcon;
        QStringList labels;
        QString press;
        PromptAnswer answer;
    } cases[] = {
        {PromptIcon::Error, PromptButtons::Ok, QMessageBox::Critical, {"OK"}, "OK", PromptAnswer::Ok},
        {PromptIcon::Warning, PromptButtons::Ok, QMessageBox::Warning, {"OK"}, "OK", PromptAnswer::Ok},
        {PromptIcon::Question,
         PromptButtons::YesNo,
         QMessageBox::Question,
         {"Да", "Нет"},
         "Да",
         PromptAnswer::Yes},
        {PromptIcon::Question,
         PromptButtons::YesNo,
         QMessageBox::Question,
         {"Да", "Нет"},
         "Нет",
         PromptAnswer::No},
        {PromptIcon::Information,
         PromptButtons::Ok,
         QMessageBox::Information,
         {"OK"},
         "OK",
         PromptAnswer::Ok},
        {PromptIcon::None,
         PromptButtons::YesNoCancel,
         QMessageBox::NoIcon,
         {"Да", "Нет", "Отмена"},
         "Отмена",
         PromptAnswer::Cancel},
    };
    MessageBoxPrompter prompter;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press.toStdString());
        BoxSeen seen;
        readBoxAndPress(seen, c.press);
        // The text must reach the box with CR LF turned into a single line feed and with the tags
        // left in it as plain characters.
        const PromptAnswer answer =
            prompter.message("Программа уже запущена.\r\n<b>Возможно</b>", c.icon, c.buttons);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(seen.title, QStringLiteral("Верталь-Time"));
        EXPECT_EQ(seen.text, QStringLiteral("Программа уже запущена.\n<b>Возможно</b>"));
        EXPECT_EQ(seen.icon, c.boxIcon);
        QStringList labels = c.labels;
        labels.sort();
        EXPECT_EQ(seen.labels, labels);
    }
}

TEST(MessageBoxPrompter, EscapeGivesTheAnswerThatChangesLeast)
{
    MessageBoxPrompter prompter;
    // Closes the box without pressing a button, which must count as Cancel and not as the default
    // Yes.
    whenModalShown([](QWidget* box) { box->close(); });
    EXPECT_EQ(prompter.message("?", PromptIcon::Question, PromptButtons::YesNoCancel), PromptAnswer::Cancel);
}

// Enter presses the default button: the first one, unless that one would lose something.
TEST(MessageBoxPrompter, EnterGivesTheDefaultAnswer)
{
    // YesNo gives Yes here, although leastChangeAnswer gives No for it: Enter and closing the box
    // follow different rules.
    const std::pair<PromptButtons, PromptAnswer> cases[] = {
        {PromptButtons::Ok, PromptAnswer::Ok},
        {PromptButtons::YesNo, PromptAnswer::Yes},
        {PromptButtons::YesNoDefaultNo, PromptAnswer::No},
        {PromptButtons::YesNoCancel, PromptAnswer::Yes},
    };
    MessageBoxPrompter prompter;
    for (const auto& [buttons, answer] : cases) {
        SCOPED_TRACE(static_cast<int>(buttons));
        // The key goes to the box and not to a button, so QDialog itself has to find the default
        // button and click it.
        whenModalShown([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
        EXPECT_EQ(prompter.message("?", PromptIcon::Question, buttons), answer);
    }
}

TEST(QtFileDialogs, FiltersBecomeNameFilters)
{
    // A filter is a row of label and pattern pairs split by bars and ended by two. A pattern
    // already in the label is not repeated, so "Text Files (*.txt)" stays as it is, while "Файлы
    // CSV" gains "(*.csv *.txt)" with the semicolon turned into a space. "*.*" becomes "*",
    // because in Qt the former would leave out names without a dot.
    const struct
    {
        std::string filter;
        QStringList expected;
    } cases[] = {
        {"Text Files (*.txt)|*.txt|All Files (*.*)|*.*||", {"Text Files (*.txt)", "All Files (*)"}},
        {"Zelta protocol files (*.zlg)|*.zlg|All Files (*.*)|*.*||",
         {"Zelta protocol files (*.zlg)", "All Files (*)"}},
        {"Файлы CSV|*.csv;*.txt|Все файлы (*.*)|*.*||", {"Файлы CSV (*.csv *.txt)", "Все файлы (*)"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QtFileDialogs::nameFilters(c.filter), c.expected) << c.filter;
    }
}

TEST(QtFileDialogs, OpenAcceptsANewNameAndAddsTheDefaultExtension)
{
    TempDir dir;
    QtFileDialogs dialogs;
    FileDialogs::Request request;
    request.initialPath = dir.path();
    request.filter = "Zelta protocol files (*.zlg)|*.zlg|All Files (*.*)|*.*||";
    request.defaultExtension = "zlg";
    QStringList filters;
    whenModalShown([&filters](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        // No such file exists in the new folder, and the open dialog must still accept the name.
        dialog->selectFile(QStringLiteral("новый"));
        // QFileDialog makes accept protected, while QDialog has it public, hence the cast.
        static_cast<QDialog*>(dialog)->accept();
    });
    // The marker value shows whether the call wrote the path: it is replaced on success and must
    // survive the rejected dialog below.
    std::string path = "unchanged";
    ASSERT_TRUE(dialogs.openFile(request, path));
    EXPECT_EQ(path, dir.file("новый.zlg"));
    EXPECT_EQ(filters, QtFileDialogs::nameFilters(request.filter));

    whenModalShown([](QWidget* widget) { qobject_cast<QDialog*>(widget)->reject(); });
    path = "unchanged";
    EXPECT_FALSE(dialogs.saveFile(request, path));
    EXPECT_EQ(path, "unchanged");
}

// Qt calls a URL handler by the name of its slot, so this class needs Q_OBJECT, and the slot's
// name must match the "open" passed to setUrlHandler.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

TEST(DesktopShell, OpensFilesAndWebAddressesOnly)
{
    TempDir dir;
    // The file has to exist, because a path or file URL to a missing file is expected to be
    // refused.
    const std::string help = dir.file("Zelta.chm");
    writeBytes(help, "help");
    // The last case passes its length, 23: 18 characters of address, the null byte and "evil".
    // Without the length the string would end at the null byte and become a plain address that
    // opens.
    const struct
    {
        std::string text;
        bool opened;
    } cases[] = {
        {"http://example.org/zelta", true},
        {"https://example.org/a?b=c", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {help, true},
        {"file://" + help, true},
        {"file://" + dir.file("missing.chm"), false},
        {dir.file("missing.chm"), false},
        {"Zelta.chm", false},
        {"ftp://example.org/", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"smb://server/share", false},
        {"http://", false},
        {"", false},
        {std::string("http://example.org\0evil", 23), false},
    };
    UrlRecorder recorder;
    // Handlers belong to the whole process, so they are removed again at the end, before later
    // tests run and the recorder is gone.
    for (const char* scheme : {"http", "https", "file"}) {
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    }
    DesktopShell shell;
    for (const auto& c : cases) {
        recorder.opened.clear();
        EXPECT_EQ(shell.open(c.text), c.opened) << c.text;
        // Checks the recorder as well as the result, so a refused text must not have been passed
        // on before the refusal.
        EXPECT_EQ(recorder.opened.size(), c.opened ? 1 : 0) << c.text;
    }
    EXPECT_EQ(DesktopShell::urlFor(help), QUrl::fromLocalFile(QString::fromStdString(help)));
    for (const char* scheme : {"http", "https", "file"}) {
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
}

} // namespace

} // namespace zelta

#include "InteractionQtTest.moc"
