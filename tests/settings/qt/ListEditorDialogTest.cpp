/*
 * Drives a modal string-list editor through its real widgets, looked up by object name, and checks
 * both what it displays and what it hands back. Tests that care how the dialog ends go through
 * run(), which passes the fixture's list and prompter to the static ListEditorDialog::run and
 * yields its accepted flag. The others build a dialog on the stack, never show it, and read
 * items() and modified() directly. Prompts are answered from a script, so no test waits for a
 * person.
 */
#include "settings/qt/ListEditorDialog.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/ui/QtEnvironment.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zelta {

namespace {

using Items = std::vector<std::string>;

QLineEdit* textEdit(QWidget* dialog)
{
    return control<QLineEdit>(dialog, "textField");
}

QListWidget* listBox(QWidget* dialog)
{
    return control<QListWidget>(dialog, "listBox");
}

// The name has to match the object name set inside the dialog, so renaming a button there means
// updating the strings passed here.
QPushButton* button(QWidget* dialog, const char* name)
{
    return control<QPushButton>(dialog, name);
}

// Reads the displayed text rather than the stored strings, so comparing it with items() shows
// whether view and data still agree.
QStringList rows(QWidget* dialog)
{
    QStringList rows;
    for (int i = 0; i < listBox(dialog)->count(); ++i) {
        rows << listBox(dialog)->item(i)->text();
    }
    return rows;
}

// Works on dialogs that were never shown, because isEnabled(), unlike isVisible(), does not depend
// on the window being on screen.
bool enabled(QWidget* dialog, const char* name)
{
    return button(dialog, name)->isEnabled();
}

class ListEditorDialogTest : public testing::Test
{
protected:
    // Runs the editor over list; action runs once it is on screen and has to end it.
    bool run(const std::function<void(QWidget*)>& action)
    {
        // Must be armed before the next call, which returns only once the dialog has ended; after
        // that the action would come too late.
        whenModalShown(action);
        return ListEditorDialog::run("Редактирование списка задач", m_list, m_prompter);
    }

    // Input and output at once: an accepted run writes the edited entries back here, a rejected
    // one leaves it as it was. Googletest builds a new fixture for each test, so each starts from
    // these three entries.
    Items m_list = {"Анализ", "Код", "Тесты"};
    // Hands out the queued answers and records each question in shown, which lets a test prove
    // that nothing was asked.
    ScriptedPrompter m_prompter;
};

TEST_F(ListEditorDialogTest, OpensWithCaptionRowsAndEveryButtonEnabled)
{
    const bool ok = run([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Редактирование списка задач"));
        EXPECT_EQ(rows(dialog), (QStringList{"Анализ", "Код", "Тесты"}));
        EXPECT_TRUE(listBox(dialog)->selectedItems().isEmpty());
        EXPECT_TRUE(textEdit(dialog)->text().isEmpty());
        // The opening state is special: nothing is selected and the edit is empty, yet all three
        // buttons are enabled. The usual enabling rules apply only after the text or the selection
        // first changes.
        for (const char* name : {"changeButton", "addButton", "deleteButton"}) {
            EXPECT_TRUE(enabled(dialog, name)) << name;
        }
        button(dialog, "okButton")->click();
    });
    // True reports that the dialog was closed with OK, not that something was edited.
    EXPECT_TRUE(ok);
    EXPECT_EQ(m_list, (Items{"Анализ", "Код", "Тесты"}));
}

TEST_F(ListEditorDialogTest, AddRightAfterOpeningAppendsAnEmptyEntry)
{
    const bool ok = run([](QWidget* dialog) {
        // Possible only in the opening state; once the text has changed, an empty edit disables
        // this button, as the next test checks.
        button(dialog, "addButton")->click();
        EXPECT_EQ(rows(dialog).size(), 4);
        button(dialog, "okButton")->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(m_list, (Items{"Анализ", "Код", "Тесты", ""}));
}

TEST_F(ListEditorDialogTest, ButtonsFollowTheTextAndTheSelection)
{
    struct Case
    {
        int row; // -1: none selected
        const char* typed;
        // Change needs a selected row and text that is not blank, add needs only such text, and
        // remove needs only a selection. So row 1 with three spaces leaves just remove enabled,
        // while row 1 with " x " enables all three.
        bool change, add, remove;
    };
    const Case cases[] = {
        {-1, "New", false, true, false}, {-1, "   ", false, false, false}, {1, "   ", false, false, true},
        {1, " x ", true, true, true},    {1, "", false, false, true},
    };
    for (const Case& c : cases) {
        // A new dialog per case, so no selection, text or button state carries over from the
        // previous one.
        ListEditorDialog dialog("", m_list, m_prompter);
        if (c.row >= 0) {
            listBox(&dialog)->setCurrentRow(c.row);
        }
        // Selecting row 1 has just filled the edit with "Код"; without clearing, typing " x "
        // would give "Код x " and the blank cases would not be blank.
        textEdit(&dialog)->clear();
        QTest::keyClicks(textEdit(&dialog), QString::fromUtf8(c.typed));
        EXPECT_EQ(enabled(&dialog, "changeButton"), c.change) << c.row << "'" << c.typed << "'";
        EXPECT_EQ(enabled(&dialog, "addButton"), c.add) << c.row << "'" << c.typed << "'";
        EXPECT_EQ(enabled(&dialog, "deleteButton"), c.remove) << c.row << "'" << c.typed << "'";
    }
}

TEST_F(ListEditorDialogTest, SelectingARowPutsItsTextInTheEdit)
{
    ListEditorDialog dialog("", m_list, m_prompter);
    listBox(&dialog)->setCurrentRow(2);
    EXPECT_EQ(textEdit(&dialog)->text(), QStringLiteral("Тесты"));
    // Clearing the selection does not reset the list's current row, so the checks below show that
    // the editor follows the selection instead.
    listBox(&dialog)->clearSelection();
    EXPECT_TRUE(textEdit(&dialog)->text().isEmpty());
    EXPECT_FALSE(enabled(&dialog, "deleteButton"));
    EXPECT_FALSE(dialog.modified());
}

TEST_F(ListEditorDialogTest, ChangeReplacesExactlyTheSelectedRow)
{
    const bool ok = run([](QWidget* dialog) {
        listBox(dialog)->setCurrentRow(1);
        textEdit(dialog)->setText(QStringLiteral("Код ревью"));
        button(dialog, "changeButton")->click();
        EXPECT_EQ(rows(dialog), (QStringList{"Анализ", "Код ревью", "Тесты"}));
        EXPECT_TRUE(listBox(dialog)->selectedItems().isEmpty());
        EXPECT_EQ(textEdit(dialog)->text(), QStringLiteral("Код ревью"));
        // The edit still holds text, so the missing selection alone is what stops a second
        // replacement.
        button(dialog, "changeButton")->click(); // nothing selected any more: nothing happens
        EXPECT_EQ(rows(dialog).size(), 3);
        button(dialog, "okButton")->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(m_list, (Items{"Анализ", "Код ревью", "Тесты"}));
}

TEST_F(ListEditorDialogTest, DeleteRemovesTheSelectedRowOnly)
{
    ListEditorDialog dialog("", m_list, m_prompter);
    // The button is still enabled at this point, so the click does get through, and must neither
    // remove a row nor mark the list as modified.
    button(&dialog, "deleteButton")->click(); // nothing selected yet
    EXPECT_EQ(dialog.items(), m_list);
    EXPECT_FALSE(dialog.modified());

    listBox(&dialog)->setCurrentRow(0);
    button(&dialog, "deleteButton")->click();
    EXPECT_EQ(dialog.items(), (Items{"Код", "Тесты"}));
    EXPECT_EQ(rows(&dialog), (QStringList{"Код", "Тесты"}));
    EXPECT_TRUE(listBox(&dialog)->selectedItems().isEmpty());
    // The removed text stays in the edit, whereas merely clearing the selection empties it.
    EXPECT_EQ(textEdit(&dialog)->text(), QStringLiteral("Анализ"));
    EXPECT_TRUE(dialog.modified());
}

TEST_F(ListEditorDialogTest, AddKeepsTheTextAsTypedAndTheSelection)
{
    ListEditorDialog dialog("", m_list, m_prompter);
    listBox(&dialog)->setCurrentRow(0);
    textEdit(&dialog)->setText(QStringLiteral("  Код  "));
    button(&dialog, "addButton")->click();
    // Adding the same text twice gives two entries: duplicates are accepted and surrounding spaces
    // are not trimmed.
    button(&dialog, "addButton")->click();
    EXPECT_EQ(dialog.items(), (Items{"Анализ", "Код", "Тесты", "  Код  ", "  Код  "}));
    EXPECT_EQ(listBox(&dialog)->currentRow(), 0);
    EXPECT_TRUE(listBox(&dialog)->item(0)->isSelected());
}

TEST_F(ListEditorDialogTest, EnterClosesWithOkWithoutAddingTheTypedName)
{
    for (bool inList : {false, true}) {
        m_list = {"Анализ", "Код"};
        const bool ok = run([inList](QWidget* dialog) {
            textEdit(dialog)->insert(QStringLiteral("Новая"));
            // The cast gives both branches a common type, since QListWidget and QLineEdit pointers
            // do not convert to each other.
            QWidget* target = inList ? static_cast<QWidget*>(listBox(dialog)) : textEdit(dialog);
            QTest::keyClick(target, Qt::Key_Return);
        });
        EXPECT_TRUE(ok) << inList;
        EXPECT_EQ(m_list, (Items{"Анализ", "Код"}));
    }
    // The prompter is not reset between passes, so this one check covers Enter in the edit and
    // Enter in the list.
    EXPECT_TRUE(m_prompter.shown.empty());
}

TEST_F(ListEditorDialogTest, LeavingAfterAChange)
{
    enum class Way
    {
        Escape,
        CloseBox,
        CancelButton
    };
    struct Case
    {
        Way way;
        // One answer per expected question, so an empty vector means that leaving must not ask at
        // all.
        std::vector<PromptAnswer> answers; // to "Сохранить изменения?"
        bool accepted;
    };
    const Case cases[] = {
        {Way::Escape, {PromptAnswer::Yes}, true},
        {Way::Escape, {PromptAnswer::No}, false},
        {Way::CloseBox, {PromptAnswer::Yes}, true},
        {Way::CloseBox, {PromptAnswer::No}, false},
        // Cancel keeps the editor open; the second Escape is answered Yes.
        {Way::Escape, {PromptAnswer::Cancel, PromptAnswer::Yes}, true},
        {Way::CancelButton, {}, false},
    };
    for (const Case& c : cases) {
        m_list = {"Анализ"};
        // Drops the questions recorded by the previous case; otherwise the second case would count
        // two against its one answer.
        m_prompter = ScriptedPrompter();
        for (PromptAnswer answer : c.answers) {
            m_prompter.answer(answer);
        }
        const bool ok = run([&](QWidget* dialog) {
            textEdit(dialog)->setText(QStringLiteral("Код"));
            button(dialog, "addButton")->click();
            // One attempt to leave per answer, but at least one: the cancel button has no answers
            // and still needs its click, while Cancel followed by Yes takes two rounds.
            for (size_t i = 0; i < std::max<size_t>(c.answers.size(), 1); ++i) {
                // In the second round this proves that answering Cancel left the dialog open.
                EXPECT_TRUE(dialog->isVisible());
                switch (c.way) {
                case Way::Escape:
                    QTest::keyClick(textEdit(dialog), Qt::Key_Escape);
                    break;
                case Way::CloseBox:
                    dialog->close();
                    break;
                case Way::CancelButton:
                    button(dialog, "cancelButton")->click();
                    break;
                }
            }
        });
        EXPECT_EQ(ok, c.accepted);
        EXPECT_EQ(m_list, (c.accepted ? Items{"Анализ", "Код"} : Items{"Анализ"}));
        ASSERT_EQ(m_prompter.shown.size(), c.answers.size());
        for (const auto& shown : m_prompter.shown) {
            EXPECT_EQ(shown.text, "Сохранить изменения?");
            EXPECT_EQ(shown.icon, PromptIcon::None);
            EXPECT_EQ(shown.buttons, PromptButtons::YesNoCancel);
        }
    }
}

TEST_F(ListEditorDialogTest, EscapeWithoutAChangeLeavesAtOnce)
{
    const bool ok = run([](QWidget* dialog) {
        listBox(dialog)->setCurrentRow(1);
        // Neither selecting a row nor typing counts as a change; only the list's content does, so
        // Escape leaves without a question.
        textEdit(dialog)->setText(QStringLiteral("не добавлено"));
        QTest::keyClick(textEdit(dialog), Qt::Key_Escape);
    });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(m_prompter.shown.empty());
}

TEST_F(ListEditorDialogTest, UntouchedEntriesKeepTheirBytesAndTypedOnesAreUtf8)
{
    // Six bytes for "Анализ" here against twelve in UTF-8, so any re-encoding of an untouched
    // entry would show up in the comparison below.
    m_list = {"\xC0\xED\xE0\xEB\xE8\xE7", "\xCA\xEE\xE4"}; // "Анализ", "Код" in Windows-1251
    ListEditorDialog dialog("\xD1\xEF\xE8\xF1\xEE\xEA", m_list, m_prompter);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Список"));
    EXPECT_EQ(rows(&dialog), (QStringList{"Анализ", "Код"}));

    listBox(&dialog)->setCurrentRow(0);
    button(&dialog, "addButton")->click();    // the selected entry's own bytes
    button(&dialog, "changeButton")->click(); // replaced by itself, bytes unchanged
    // A row must be selected again because the change above cleared the selection.
    listBox(&dialog)->setCurrentRow(1);
    textEdit(&dialog)->setText(QStringLiteral("Кодирование"));
    button(&dialog, "changeButton")->click();

    // Compares raw bytes: one list may mix both encodings, with only the newly typed entry in
    // UTF-8, while the rows below still read uniformly.
    EXPECT_EQ(dialog.items(), (Items{"\xC0\xED\xE0\xEB\xE8\xE7", "Кодирование", "\xC0\xED\xE0\xEB\xE8\xE7"}));
    EXPECT_EQ(rows(&dialog), (QStringList{"Анализ", "Кодирование", "Анализ"}));
}

} // namespace

} // namespace zelta
