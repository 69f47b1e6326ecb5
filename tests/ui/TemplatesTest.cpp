/*
 * Builds real dialogs from the templates and compares them with what the dialog code relies on:
 * control numbers, positions, texts and classes. Freshly built controls carry their number as
 * object name, which is how builtControl and the tests find them. takeControl then gives a control
 * a readable name, after which the number no longer finds it. The expected numbers are kept in a
 * table here, apart from the templates, so a change to either side shows up as a mismatch.
 */
#include "resources/ResourceIds.h"
#include "tests/ui/QtEnvironment.h"
#include "ui/DialogBuilder.h"
#include "ui/DialogUnits.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Both ends are included: range(1006, 1013) gives eight numbers. A first above last gives an empty
// list.
std::vector<int> range(int first, int last)
{
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) {
        ids.push_back(id);
    }
    return ids;
}

// Takes a by value, so the caller's list stays as it was while the copy is extended.
std::vector<int> join(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The numbered controls each dialog's code refers to.
const std::map<int, std::vector<int>> EXPECTED_IDS = {
    {IDD_ABOUT, {IDOK, IDC_ABOUT_PICTURE, IDC_ABOUT_PLATFORM}},
    {IDD_SETTINGS, join({IDOK, IDCANCEL}, join(range(1006, 1013), range(1015, 1023)))},
    {IDD_LIST_EDITOR, {IDOK, 1086, 1010, 1011, 1012, 1013, 1014}},
    {IDD_TEXT_MESSAGE, {IDOK, IDCANCEL, 1015}},
    {IDD_PROTOCOL_EDITOR, {IDOK, 1086, 1010, 1094, 1026, 1027, 1028, 1014, 1013, 1035, 1036, 1095}},
    {IDD_SHORTCUTS, join({IDOK, 1093, 1026, 1027, 1047}, join(range(1067, 1085), range(1086, 1092)))},
    {IDD_INACTIVE, {IDCANCEL, 1068}},
    {IDD_WORKING, {IDOK, 1068}},
    {IDD_REPORT, {IDOK, IDCANCEL, 1018, 1020, 1008, 1009, 1077, 1078}},
};

TEST(DialogTemplates, EveryDialogBuildsWithEachIdOnce)
{
    // Catches a template that was added without an entry in EXPECTED_IDS, which the loop below
    // would never visit.
    ASSERT_EQ(dialogTemplates().size(), EXPECTED_IDS.size());
    for (const auto& [dialogId, ids] : EXPECTED_IDS) {
        SCOPED_TRACE(dialogId);
        QDialog dialog;
        // Must stop the test on failure: the next line dereferences the result of the same lookup.
        ASSERT_TRUE(DialogBuilder::build(&dialog, dialogId));
        const DialogTemplate& data = *findDialogTemplate(dialogId);
        // Direct children only, since a control may hold inner widgets of its own that no template
        // lists.
        EXPECT_EQ(dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(),
                  static_cast<qsizetype>(data.controls.size()));
        std::set<QString> named;
        for (QWidget* child : dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!child->objectName().isEmpty()) {
                // insert() reports false in second when the name is already there, so a number
                // used twice is caught here; the set comparison below could not see it.
                EXPECT_TRUE(named.insert(child->objectName()).second)
                    << "twice: " << child->objectName().toStdString();
            }
        }
        std::set<QString> expected;
        for (int id : ids) {
            expected.insert(QString::number(id));
        }
        // Compares whole sets, so both a missing and an extra control fail, whatever their order
        // in the template.
        EXPECT_EQ(named, expected);
    }
    // The null window is never touched, because an unknown number returns false before the
    // building starts.
    EXPECT_FALSE(DialogBuilder::build(nullptr, 999));
}

TEST(DialogTemplates, PlacesControlsInDialogUnitsOfTheDialogFont)
{
    QDialog dialog;
    DialogBuilder::build(&dialog, IDD_SETTINGS);
    // Measured from the dialog's own font, as the builder does, so the expected pixels hold on a
    // machine with other fonts.
    const DialogUnits units(dialog.font());
    EXPECT_EQ(dialog.font().pointSize(), 8);
    EXPECT_EQ(dialog.size(), QSize(units.xPixels(328), units.yPixels(202)));
    EXPECT_EQ(builtControl(&dialog, IDC_CONF_PROJECTS_PATH)->geometry(), units.rect(78, 6, 234, 12));
    EXPECT_EQ(builtControl(&dialog, IDCANCEL)->geometry(), units.rect(276, 186, 50, 14));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Настройки"));

    const DialogUnits fixed(QFont(QStringLiteral("Sans"), 8));
    // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
    // height: 40 / 4 = 10 widths and 16 / 8 = 2 heights.
    EXPECT_EQ(fixed.rect(4, 8, 40, 16).size(), QSize(fixed.baseWidth() * 10, fixed.baseHeight() * 2));
}

TEST(DialogTemplates, ControlKindsAndNotes)
{
    QDialog working;
    DialogBuilder::build(&working, IDD_WORKING);
    EXPECT_TRUE(working.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(qobject_cast<QLabel*>(builtControl(&working, IDC_REMINDER_TEXT))->alignment() &
                Qt::AlignHCenter);
    EXPECT_TRUE(qobject_cast<QPushButton*>(builtControl(&working, IDOK))->isDefault());
}

TEST(DialogTemplates, FactoryChoosesTheClassAndButtonsOneAndTwoEndTheDialog)
{
    QDialog dialog;
    int asked = 0;
    DialogBuilder::build(&dialog, IDD_INACTIVE,
                         [&](const ControlTemplate& control, QWidget* parent) -> QWidget* {
                             ++asked;
                             // Returning nullptr leaves the control to the builder's standard
                             // choice, so one dialog mixes both ways of creating controls.
                             return control.id == IDC_REMINDER_TEXT ? new QLabel(parent) : nullptr;
                         });
    // Once for each of the template's two controls, including the one the factory declines.
    EXPECT_EQ(asked, 2);
    auto* close = qobject_cast<QPushButton*>(builtControl(&dialog, IDCANCEL));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("Закрыть окно"));
    // Queued before exec() blocks; the guard runs the click from inside the dialog's event loop.
    whenModalShown([close](QWidget*) { close->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

} // namespace

TEST(TakeControl, WrongNumberOrClassStopsTheProgramNamingBoth)
{
    // This style runs the test program afresh for each death test instead of only forking, which
    // matters if Qt has started threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QDialog dialog;
    DialogBuilder::build(&dialog, IDD_SETTINGS);
    auto* user = takeControl<QLineEdit>(&dialog, IDC_CONF_USER, "user");
    // The control now answers to its new name and is still the same object.
    EXPECT_EQ(control<QLineEdit>(&dialog, "user"), user);
    EXPECT_DEATH(takeControl<QCheckBox>(&dialog, IDC_CONF_PROJECTS_PATH, "projects"),
                 "QDialog: control 1006 for projects is QLineEdit, not a QCheckBox");
    // The first take replaced the number as object name, so a second take of the same number finds
    // nothing and ends the program.
    EXPECT_DEATH(takeControl<QLineEdit>(&dialog, IDC_CONF_USER, "again"),
                 "control 1012 for again is missing");
}
