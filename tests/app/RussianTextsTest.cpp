/*
 * Checks that Qt's own dialogs and calendar show Russian texts once useRussianTexts has been
 * applied to the application. The suite applies it a single time before its first test and keeps
 * the result in a static flag, which each test asserts before it looks at a widget. The tests then
 * build a real file dialog, message box and date picker and compare the texts of their child
 * widgets with the expected ones. A modal dialog holds up its caller, so the code that inspects it
 * is registered with whenModalShown before the dialog opens.
 */
#include "app/RussianTexts.h"
#include "interaction/qt/QtFileDialogs.h"
#include "tests/support/TempDir.h"
#include "tests/ui/QtEnvironment.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

namespace zelta {

namespace {

// The desktop speaks English here (see the test's environment); the program's dialogs still speak
// Russian.
class RussianTextsTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { installed = useRussianTexts(*QCoreApplication::instance()); }

    static bool installed;
};

bool RussianTextsTest::installed = false;

// Sorted so that the expected lists do not depend on the order in which Qt creates the buttons.
// The sort goes by character code, which puts "&" before the letters: "&Сохранить" comes ahead of
// "Отмена".
QStringList buttonTexts(const QWidget& window)
{
    QStringList texts;
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        texts << button->text();
    }
    texts.sort();
    return texts;
}

QStringList labelTexts(const QWidget& window)
{
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        // A label may have no text, for example when it shows an icon; it would add an empty
        // string to the list.
        if (!label->text().isEmpty()) {
            texts << label->text();
        }
    }
    texts.sort();
    return texts;
}

TEST_F(RussianTextsTest, SaveDialogAndItsOverwriteQuestionAreRussian)
{
    ASSERT_TRUE(installed);
    TempDir dir;
    // The file has to exist beforehand, or accept() would have nothing to ask about.
    writeBytes(dir.file("report.csv"), "old");
    QtFileDialogs dialogs;
    FileDialogs::Request request;
    request.initialPath = dir.file("report.csv");
    request.filter = "Файлы CSV (*.csv)|*.csv||";
    QStringList dialogButtons;
    QStringList dialogLabels;
    QStringList questionButtons;
    QString question;
    whenModalShown([&](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        dialogButtons = buttonTexts(*dialog);
        dialogLabels = labelTexts(*dialog);
        // The question comes up inside accept(); "No" leaves the file dialog open.
        whenModalShown([&](QWidget* shown) {
            auto* box = qobject_cast<QMessageBox*>(shown);
            ASSERT_NE(box, nullptr);
            question = box->text();
            questionButtons = buttonTexts(*box);
            box->button(QMessageBox::No)->click();
        });
        // QFileDialog makes accept() protected while QDialog has it public. The call is virtual,
        // so the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
        EXPECT_TRUE(dialog->isVisible());
        static_cast<QDialog*>(dialog)->reject();
    });
    // A marker value: if it survives, a cancelled dialog has left the caller's path alone.
    std::string path = "unchanged";
    EXPECT_FALSE(dialogs.saveFile(request, path));
    EXPECT_EQ(path, "unchanged");

    EXPECT_EQ(dialogButtons, (QStringList{QStringLiteral("&Сохранить"), QStringLiteral("Отмена")}));
    EXPECT_EQ(dialogLabels, (QStringList{QStringLiteral("&Имя файла:"), QStringLiteral("Перейти к:"),
                                         QStringLiteral("Типы файлов:")}));
    EXPECT_EQ(question, QStringLiteral("report.csv уже существует.\nЗаменить его?"));
    EXPECT_EQ(questionButtons, (QStringList{QStringLiteral("&Да"), QStringLiteral("&Нет")}));
}

TEST_F(RussianTextsTest, MessageBoxButtonsAreRussian)
{
    ASSERT_TRUE(installed);
    QMessageBox box(QMessageBox::Question, QString(), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(buttonTexts(box),
              (QStringList{QStringLiteral("&Да"), QStringLiteral("&Нет"), QStringLiteral("Отмена")}));
}

TEST_F(RussianTextsTest, CalendarShowsRussianMonthsAndDays)
{
    ASSERT_TRUE(installed);
    QDateEdit picker(QDate(2024, 3, 5));
    // Without the popup turned on, calendarWidget() returns null.
    picker.setCalendarPopup(true);
    QCalendarWidget* calendar = picker.calendarWidget();
    ASSERT_NE(calendar, nullptr);
    // Qt offers no accessor for the calendar's inner widgets, so they are found by their object
    // names.
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), QStringLiteral("март"));
    auto* table = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(table, nullptr);
    // The first row of the calendar's table holds the names of the days.
    QStringList days;
    for (int column = 0; column < 7; ++column) {
        days << table->model()->data(table->model()->index(0, column)).toString();
    }
    // The order matters too: the week has to begin with Monday.
    EXPECT_EQ(days.join(QLatin1Char(' ')), QStringLiteral("пн вт ср чт пт сб вс"));
}

} // namespace

} // namespace zelta
