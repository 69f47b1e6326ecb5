/*
 * Exercises a dialog for editing a list of strings by clicking, typing and selecting in its named
 * child widgets. Control flows two ways: Run() arms an action, opens the dialog modally and
 * returns whether it was accepted, with the outcome left in the fixture's list; other tests
 * construct COneStrDictDlg themselves and query Items() and Modified() without showing it.
 * Questions to the user go to a scripted prompter, whose record tells the tests what was asked.
 */
#include "settings/qt/OneStrDictDlg.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/ui/QtEnvironment.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Items = std::vector<std::string>;

QLineEdit* TextEdit(QWidget* dialog)
{
    return Control<QLineEdit>(dialog, "textField");
}

QListWidget* ListBox(QWidget* dialog)
{
    return Control<QListWidget>(dialog, "listBox");
}

// Lookup is by object name, so these strings must stay in step with the names the dialog gives its
// buttons.
QPushButton* Button(QWidget* dialog, const char* name)
{
    return Control<QPushButton>(dialog, name);
}

// Collects what the user would see, row by row from the top; Items() gives the stored strings, and
// the two are checked side by side.
QStringList Rows(QWidget* dialog)
{
    QStringList rows;
    for (int i = 0; i < ListBox(dialog)->count(); ++i) {
        rows << ListBox(dialog)->item(i)->text();
    }
    return rows;
}

bool Enabled(QWidget* dialog, const char* name)
{
    return Button(dialog, name)->isEnabled();
}

// Googletest creates a separate instance for each test, so edits to the list or the prompter in
// one test never reach another.
class OneStrDictDlgTest : public testing::Test
{
protected:
    // Runs the editor over list; action runs once it is on screen and has to end it.
    bool Run(const std::function<void(QWidget*)>& action)
    {
        // The order matters: the call below blocks until the dialog is closed, so the action that
        // closes it has to be registered first.
        WhenModalShown(action);
        return COneStrDictDlg::Run("Редактирование списка задач", list, prompter);
    }

    // Receives the result of an accepted run and keeps its old content after a rejected one; tests
    // rely on both.
    Items list = {"Анализ", "Код", "Тесты"};
    CScriptedPrompter prompter;
};

TEST_F(OneStrDictDlgTest, OpensWithCaptionRowsAndEveryButtonEnabled)
{
    const bool ok = Run([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Редактирование списка задач"));
        EXPECT_EQ(Rows(dialog), (QStringList{"Анализ", "Код", "Тесты"}));
        EXPECT_TRUE(ListBox(dialog)->selectedItems().isEmpty());
        EXPECT_TRUE(TextEdit(dialog)->text().isEmpty());
        // With no selection and no text, each of these would be disabled by the later rules; right
        // after opening they are all enabled nonetheless.
        for (const char* name : {"changeButton", "addButton", "deleteButton"}) {
            EXPECT_TRUE(Enabled(dialog, name)) << name;
        }
        Button(dialog, "okButton")->click();
    });
    // OK without any edit still counts as accepted, and the list comes back the same.
    EXPECT_TRUE(ok);
    EXPECT_EQ(list, (Items{"Анализ", "Код", "Тесты"}));
}

TEST_F(OneStrDictDlgTest, AddRightAfterOpeningAppendsAnEmptyEntry)
{
    const bool ok = Run([](QWidget* dialog) {
        // Appends the empty string as a fourth entry, which works because the add button starts
        // enabled although the edit is empty.
        Button(dialog, "addButton")->click();
        EXPECT_EQ(Rows(dialog).size(), 4);
        Button(dialog, "okButton")->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(list, (Items{"Анализ", "Код", "Тесты", ""}));
}

TEST_F(OneStrDictDlgTest, ButtonsFollowTheTextAndTheSelection)
{
    struct Case
    {
        int row; // -1: none selected
        const char* typed;
        // Expected button states. Blank text, empty or only spaces, rules out change and add; a
        // missing selection rules out change and remove. "New" with no row therefore leaves only
        // add.
        bool change, add, remove;
    };
    const Case cases[] = {
        {-1, "New", false, true, false}, {-1, "   ", false, false, false}, {1, "   ", false, false, true},
        {1, " x ", true, true, true},    {1, "", false, false, true},
    };
    for (const Case& c : cases) {
        // Built afresh for each case because the enabled-at-opening state and any earlier
        // selection would otherwise affect the next one.
        COneStrDictDlg dialog("", list, prompter);
        if (c.row >= 0) {
            ListBox(&dialog)->setCurrentRow(c.row);
        }
        // Needed for the row 1 cases, where the selection has already put "Код" into the edit; the
        // typed text must stand alone.
        TextEdit(&dialog)->clear();
        // Sends one key event per character, as a user would; an empty string sends none, leaving
        // the clear above as the last change.
        QTest::keyClicks(TextEdit(&dialog), QString::fromUtf8(c.typed));
        EXPECT_EQ(Enabled(&dialog, "changeButton"), c.change) << c.row << "'" << c.typed << "'";
        EXPECT_EQ(Enabled(&dialog, "addButton"), c.add) << c.row << "'" << c.typed << "'";
        EXPECT_EQ(Enabled(&dialog, "deleteButton"), c.remove) << c.row << "'" << c.typed << "'";
    }
}

TEST_F(OneStrDictDlgTest, SelectingARowPutsItsTextInTheEdit)
{
    COneStrDictDlg dialog("", list, prompter);
    ListBox(&dialog)->setCurrentRow(2);
    EXPECT_EQ(TextEdit(&dialog)->text(), QStringLiteral("Тесты"));
    // The list keeps its current row after this call, so an editor that looked at the current row
    // would wrongly keep delete enabled.
    ListBox(&dialog)->clearSelection();
    EXPECT_TRUE(TextEdit(&dialog)->text().isEmpty());
    EXPECT_FALSE(Enabled(&dialog, "deleteButton"));
    EXPECT_FALSE(dialog.Modified());
}

TEST_F(OneStrDictDlgTest, ChangeReplacesExactlyTheSelectedRow)
{
    const bool ok = Run([](QWidget* dialog) {
        ListBox(dialog)->setCurrentRow(1);
        TextEdit(dialog)->setText(QStringLiteral("Код ревью"));
        Button(dialog, "changeButton")->click();
        EXPECT_EQ(Rows(dialog), (QStringList{"Анализ", "Код ревью", "Тесты"}));
        // A change drops the selection but keeps the typed text, and this combination is what the
        // second click below tries out.
        EXPECT_TRUE(ListBox(dialog)->selectedItems().isEmpty());
        EXPECT_EQ(TextEdit(dialog)->text(), QStringLiteral("Код ревью"));
        Button(dialog, "changeButton")->click(); // nothing selected any more: nothing happens
        EXPECT_EQ(Rows(dialog).size(), 3);
        Button(dialog, "okButton")->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(list, (Items{"Анализ", "Код ревью", "Тесты"}));
}

TEST_F(OneStrDictDlgTest, DeleteRemovesTheSelectedRowOnly)
{
    COneStrDictDlg dialog("", list, prompter);
    // Right after opening the button is enabled, so this reaches the dialog, which has to ignore
    // it and stay unmodified.
    Button(&dialog, "deleteButton")->click(); // nothing selected yet
    EXPECT_EQ(dialog.Items(), list);
    EXPECT_FALSE(dialog.Modified());

    ListBox(&dialog)->setCurrentRow(0);
    Button(&dialog, "deleteButton")->click();
    EXPECT_EQ(dialog.Items(), (Items{"Код", "Тесты"}));
    EXPECT_EQ(Rows(&dialog), (QStringList{"Код", "Тесты"}));
    EXPECT_TRUE(ListBox(&dialog)->selectedItems().isEmpty());
    // Deleting leaves the entry's text in the edit, unlike clearing the selection by hand, which
    // empties it.
    EXPECT_EQ(TextEdit(&dialog)->text(), QStringLiteral("Анализ"));
    EXPECT_TRUE(dialog.Modified());
}

TEST_F(OneStrDictDlgTest, AddKeepsTheTextAsTypedAndTheSelection)
{
    COneStrDictDlg dialog("", list, prompter);
    ListBox(&dialog)->setCurrentRow(0);
    TextEdit(&dialog)->setText(QStringLiteral("  Код  "));
    Button(&dialog, "addButton")->click();
    // The second click adds an equal entry, so entries need not be unique, and the two spaces on
    // each side survive.
    Button(&dialog, "addButton")->click();
    EXPECT_EQ(dialog.Items(), (Items{"Анализ", "Код", "Тесты", "  Код  ", "  Код  "}));
    EXPECT_EQ(ListBox(&dialog)->currentRow(), 0);
    EXPECT_TRUE(ListBox(&dialog)->item(0)->isSelected());
}

TEST_F(OneStrDictDlgTest, EnterClosesWithOkWithoutAddingTheTypedName)
{
    for (bool inList : {false, true}) {
        // Reset for each pass so that both start from the same two entries.
        list = {"Анализ", "Код"};
        const bool ok = Run([inList](QWidget* dialog) {
            TextEdit(dialog)->insert(QStringLiteral("Новая"));
            // Enter must act the same whichever widget has the key press; the cast is there
            // because the two pointer types share only a base class.
            QWidget* target = inList ? static_cast<QWidget*>(ListBox(dialog)) : TextEdit(dialog);
            QTest::keyClick(target, Qt::Key_Return);
        });
        EXPECT_TRUE(ok) << inList;
        // "Новая" was typed but never added, so accepting must not slip it into the list.
        EXPECT_EQ(list, (Items{"Анализ", "Код"}));
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(OneStrDictDlgTest, LeavingAfterAChange)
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
        std::vector<PromptAnswer> answers; // to "Сохранить изменения?"
        // Expected return value of Run(), which also decides whether "Код" is present in the list
        // afterwards.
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
        list = {"Анализ"};
        // A new prompter starts with no recorded questions and no leftover answers, which the
        // count check below depends on.
        prompter = CScriptedPrompter();
        for (PromptAnswer answer : c.answers) {
            prompter.Answer(answer);
        }
        // Capturing the loop's case by reference works because the action runs while Run() is
        // still waiting for the dialog.
        const bool ok = Run([&](QWidget* dialog) {
            TextEdit(dialog)->setText(QStringLiteral("Код"));
            Button(dialog, "addButton")->click();
            // With no answers the count would be zero and the cancel button would never be
            // clicked, hence the minimum of one; Cancel then Yes gives two rounds.
            for (size_t i = 0; i < std::max<size_t>(c.answers.size(), 1); ++i) {
                EXPECT_TRUE(dialog->isVisible());
                switch (c.way) {
                case Way::Escape:
                    QTest::keyClick(TextEdit(dialog), Qt::Key_Escape);
                    break;
                case Way::CloseBox:
                    dialog->close();
                    break;
                case Way::CancelButton:
                    Button(dialog, "cancelButton")->click();
                    break;
                }
            }
        });
        EXPECT_EQ(ok, c.accepted);
        EXPECT_EQ(list, (c.accepted ? Items{"Анализ", "Код"} : Items{"Анализ"}));
        // Catches both a missing and a surplus question; for the cancel button it demands zero, so
        // that button discards the change unasked.
        ASSERT_EQ(prompter.shown.size(), c.answers.size());
        for (const auto& shown : prompter.shown) {
            EXPECT_EQ(shown.text, "Сохранить изменения?");
            EXPECT_EQ(shown.icon, PromptIcon::None);
            EXPECT_EQ(shown.buttons, PromptButtons::YesNoCancel);
        }
    }
}

TEST_F(OneStrDictDlgTest, EscapeWithoutAChangeLeavesAtOnce)
{
    const bool ok = Run([](QWidget* dialog) {
        // Selecting a row and overwriting the edit are not yet changes to the list, so there is
        // nothing to ask about.
        ListBox(dialog)->setCurrentRow(1);
        TextEdit(dialog)->setText(QStringLiteral("не добавлено"));
        QTest::keyClick(TextEdit(dialog), Qt::Key_Escape);
    });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(OneStrDictDlgTest, UntouchedEntriesKeepTheirBytesAndTypedOnesAreUtf8)
{
    // The dialog must decode these bytes for display yet store them as they are; in UTF-8 "Код"
    // would take six bytes instead of three.
    list = {"\xC0\xED\xE0\xEB\xE8\xE7", "\xCA\xEE\xE4"}; // "Анализ", "Код" in Windows-1251
    COneStrDictDlg dialog("\xD1\xEF\xE8\xF1\xEE\xEA", list, prompter);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Список"));
    EXPECT_EQ(Rows(&dialog), (QStringList{"Анализ", "Код"}));

    ListBox(&dialog)->setCurrentRow(0);
    Button(&dialog, "addButton")->click();    // the selected entry's own bytes
    Button(&dialog, "changeButton")->click(); // replaced by itself, bytes unchanged
    // The previous change cleared the selection, and without a selected row the next one would do
    // nothing.
    ListBox(&dialog)->setCurrentRow(1);
    TextEdit(&dialog)->setText(QStringLiteral("Кодирование"));
    Button(&dialog, "changeButton")->click();

    // Entry 0 was replaced by itself and entry 2 was added from it, both still in the original six
    // bytes; only entry 1, whose text was really edited, is in UTF-8.
    EXPECT_EQ(dialog.Items(), (Items{"\xC0\xED\xE0\xEB\xE8\xE7", "Кодирование", "\xC0\xED\xE0\xEB\xE8\xE7"}));
    EXPECT_EQ(Rows(&dialog), (QStringList{"Анализ", "Кодирование", "Анализ"}));
}

} // namespace
